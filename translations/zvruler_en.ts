<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>About</name>
    <message>
        <source>Zentimeter</source>
        <translation>Centimetre</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Zentimeter</source>
        <translation>https://en.wikipedia.org/wiki/Centimetre</translation>
    </message>
    <message>
        <source>Zoll</source>
        <translation>Inch</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Zoll_(Einheit)</source>
        <translation>https://en.wikipedia.org/wiki/Inch</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Pixel</source>
        <translation>https://en.wikipedia.org/wiki/Pixel</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>DPI</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Punktdichte</source>
        <translation>https://en.wikipedia.org/wiki/Dots_per_inch</translation>
    </message>
    <message>
        <source>Pica</source>
        <translation>Pica</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Pica_(Typografie)</source>
        <translation>https://en.wikipedia.org/wiki/Pica_(typography)</translation>
    </message>
    <message>
        <source>MIT</source>
        <translation>MIT</translation>
    </message>
    <message>
        <source>https://opensource.org/license/mit/</source>
        <translation>https://opensource.org/license/mit/</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>https://de.wikipedia.org/wiki/Punkt_(Typografie)</source>
        <translation>https://en.wikipedia.org/wiki/Point_(typography)</translation>
    </message>
    <message>
        <source>über Zelvor-Ruler</source>
        <translation>About Zelvor-Ruler</translation>
    </message>
    <message>
        <source>Ohne Gewähr, siehe LICENSE</source>
        <translation>No warranty, see LICENSE</translation>
    </message>
    <message>
        <source>Zelvor Lineal contributors
Freie Software unter der MIT-Lizenz</source>
        <translation>Zelvor Lineal contributors
Free software under the MIT licence</translation>
    </message>
    <message>
        <source>Bildschirm-Lineal</source>
        <translation>Screen Ruler</translation>
    </message>
</context>
<context>
    <name>Angle</name>
    <message>
        <source>Bitte einen Winkel in Grad eingeben, zum Beispiel 30 oder -12,5.</source>
        <translation>Please enter an angle in degrees, for example 30 or -12.5.</translation>
    </message>
    <message>
        <source>Das ist kein Winkel. Bitte Grad als Zahl eingeben, mit Komma oder Punkt, zum Beispiel 30 oder -12,5.</source>
        <translation>That is not an angle. Please enter degrees as a number, with a point or a comma, for example 30 or -12.5.</translation>
    </message>
    <message>
        <source>Bitte höchstens eine Stelle nach dem Komma eingeben: der Winkel geht in Zehntelgrad.</source>
        <translation>Please enter at most one decimal: the angle goes in tenths of a degree.</translation>
    </message>
    <message>
        <source>Der Winkel muss zwischen %1 und %2 liegen.</source>
        <translation>The angle must lie between %1 and %2.</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>&amp;Winkel in Grad:</source>
        <translation>&amp;Angle in degrees:</translation>
    </message>
    <message>
        <source>Von -179,9 bis 180,0; positiv hebt das Ende des Lineals an</source>
        <translation>From -179.9 to 180.0; positive lifts the end of the ruler</translation>
    </message>
    <message>
        <source>Das Lineal wieder gerade legen</source>
        <translation>Lay the ruler straight again</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Calibrate</name>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>%1: %2 × %3 Pixel, </source>
        <translation>%1: %2 × %3 pixels, </translation>
    </message>
    <message>
        <source>meldet %1</source>
        <translation>reports %1</translation>
    </message>
    <message>
        <source>meldet keine Grösse</source>
        <translation>reports no size</translation>
    </message>
    <message>
        <source>meldet %1, keine brauchbare Grösse</source>
        <translation>reports %1, no usable size</translation>
    </message>
    <message>
        <source>kalibriert</source>
        <translation>calibrated</translation>
    </message>
    <message>
        <source>aus der gemeldeten Grösse</source>
        <translation>from the reported size</translation>
    </message>
    <message>
        <source>logische Auflösung des Desktops</source>
        <translation>the desktop&apos;s logical resolution</translation>
    </message>
    <message>
        <source>Bisher: %1 Pixel pro Zoll (%2)</source>
        <translation>So far: %1 pixels per inch (%2)</translation>
    </message>
    <message>
        <source>Kalibrieren: waagrecht</source>
        <translation>Calibrate: horizontal</translation>
    </message>
    <message>
        <source>Kalibrieren: senkrecht</source>
        <translation>Calibrate: vertical</translation>
    </message>
    <message>
        <source>Vergleichsgegenstand</source>
        <translation>Reference object</translation>
    </message>
    <message>
        <source>Bankkarte, lange Seite (%1 mm)</source>
        <translation>Bank card, long side (%1 mm)</translation>
    </message>
    <message>
        <source>10 cm eines Lineals</source>
        <translation>10 cm of a ruler</translation>
    </message>
    <message>
        <source>Eigene Länge:</source>
        <translation>Own length:</translation>
    </message>
    <message>
        <source>z. B. 53,98</source>
        <translation>e.g. 53.98</translation>
    </message>
    <message>
        <source>Halten Sie den Gegenstand %1 an den Bildschirm, ein Ende an die rote Linie am Anfang des Balkens, und ziehen Sie das Ende des Balkens mit der Maus an sein anderes Ende. Pfeiltasten: 1 Pixel, mit Umschalttaste 10 Pixel.</source>
        <translation>Hold the object %1 against the screen, one end at the red line at the start of the bar, and drag the end of the bar with the mouse to its other end. Arrow keys: 1 pixel, with Shift 10 pixels.</translation>
    </message>
    <message>
        <source>waagrecht</source>
        <translation>horizontally</translation>
    </message>
    <message>
        <source>senkrecht</source>
        <translation>vertically</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Die Kalibrierung dieses Monitors löschen</source>
        <translation>Delete this monitor&apos;s calibration</translation>
    </message>
    <message>
        <source>Bitte eine Länge von %1 bis %2 mm eingeben.</source>
        <translation>Please enter a length from %1 to %2 mm.</translation>
    </message>
    <message>
        <source>%1 mm sind zu lang für diesen Monitor.</source>
        <translation>%1 mm is too long for this monitor.</translation>
    </message>
    <message>
        <source>%1 Pixel auf %2 mm: %3 Pixel pro Zoll</source>
        <translation>%1 pixels over %2 mm: %3 pixels per inch</translation>
    </message>
    <message>
        <source>Balken</source>
        <translation>Bar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: zvruler [--help | --version]

Zelvor Lineal ist ein Bildschirm-Lineal: ein kleines Fenster ohne Rahmen über
den anderen Fenstern, das Abstände in Zentimetern, Inches, Pixeln oder Picas
misst.

Maus:
%2
Tasten und Befehle:
%3
Einstellungen: %1
  Die Datei %4 liegt neben dem Programm, wenn sie dort beschrieben
  werden kann oder der Ordner beschreibbar ist, sonst in
  $XDG_CONFIG_HOME/zvruler/ (ohne diese Variable in ~/.config/zvruler/).

Optionen:
  -h, --help      diese Hilfe zeigen
  --version       die Version zeigen
  dazu die Optionen von Qt, etwa -display NAME, -platform NAME, -style NAME
</source>
        <translation>Usage: zvruler [--help | --version]

Zelvor Lineal is a screen ruler: a small frameless window above the other
windows that measures distances in centimetres, inches, pixels or picas.

Mouse:
%2
Keys and commands:
%3
Settings: %1
  The file %4 lies beside the program when it can be written
  there or its folder is writable, otherwise in $XDG_CONFIG_HOME/zvruler/
  (without that variable in ~/.config/zvruler/).

Options:
  -h, --help      show this help
  --version       show the version
  and the options of Qt, such as -display NAME, -platform NAME, -style NAME
</translation>
    </message>
    <message>
        <source>unbekannte Option „%1“</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>der Option „%1“ fehlt ein Wert</source>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source> (siehe zvruler --help)
</source>
        <translation> (see zvruler --help)
</translation>
    </message>
    <message>
        <source>zvruler: Ausgabe fehlgeschlagen: %1
</source>
        <translation>zvruler: output failed: %1
</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>Zentimeter</source>
        <translation>Centimetres</translation>
    </message>
    <message>
        <source>in Zentimetern messen</source>
        <translation>measure in centimetres</translation>
    </message>
    <message>
        <source>Inches</source>
        <translation>Inches</translation>
    </message>
    <message>
        <source>in Inch messen</source>
        <translation>measure in inches</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>in Pixeln messen</source>
        <translation>measure in pixels</translation>
    </message>
    <message>
        <source>Picas</source>
        <translation>Picas</translation>
    </message>
    <message>
        <source>in Pica messen</source>
        <translation>measure in picas</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>den Nullpunkt verschieben</source>
        <translation>move the zero point</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>senkrecht oder waagerecht</source>
        <translation>vertical or horizontal</translation>
    </message>
    <message>
        <source>Vordergrund</source>
        <translation>Stay on top</translation>
    </message>
    <message>
        <source>über allen anderen Fenstern ein und aus</source>
        <translation>above all other windows, on and off</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>die Farbe des Lineals</source>
        <translation>the colour of the ruler</translation>
    </message>
    <message>
        <source>Schrift</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>die Schrift der Zahlen</source>
        <translation>the font of the numbers</translation>
    </message>
    <message>
        <source>Grösse</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Rahmen zum Ändern der Länge ein und aus</source>
        <translation>frame for changing the length, on and off</translation>
    </message>
    <message>
        <source>Messhilfen</source>
        <translation>Measuring aids</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>wie Offset</source>
        <translation>like Offset</translation>
    </message>
    <message>
        <source>ueber...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>über das Programm</source>
        <translation>about the program</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>das Lineal schliessen</source>
        <translation>close the ruler</translation>
    </message>
    <message>
        <source>Zeigerposition anzeigen</source>
        <translation>Show pointer position</translation>
    </message>
    <message>
        <source>Linie und Messwert am Mauszeiger ein und aus</source>
        <translation>line and reading at the mouse pointer, on and off</translation>
    </message>
    <message>
        <source>Messwert kopieren</source>
        <translation>Copy reading</translation>
    </message>
    <message>
        <source>den Messwert am Mauszeiger in die Zwischenablage</source>
        <translation>the reading at the mouse pointer to the clipboard</translation>
    </message>
    <message>
        <source>Markierungen löschen</source>
        <translation>Clear marks</translation>
    </message>
    <message>
        <source>alle Markierungen entfernen</source>
        <translation>remove all marks</translation>
    </message>
    <message>
        <source>Kanten fangen</source>
        <translation>Snap to edges</translation>
    </message>
    <message>
        <source>den Messwert an Kanten neben dem Lineal einrasten, ein und aus</source>
        <translation>snap the reading to edges beside the ruler, on and off</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Loupe</translation>
    </message>
    <message>
        <source>die Bildpunkte am Mauszeiger vergrössert zeigen, ein und aus</source>
        <translation>show the pixels at the mouse pointer magnified, on and off</translation>
    </message>
    <message>
        <source>Echte Grösse</source>
        <translation>True size</translation>
    </message>
    <message>
        <source>in der echten Grösse des Bildschirms messen, ein und aus</source>
        <translation>measure in the true size of the screen, on and off</translation>
    </message>
    <message>
        <source>Kalibrieren …</source>
        <translation>Calibrate …</translation>
    </message>
    <message>
        <source>den Bildschirm an einem bekannten Mass abgleichen</source>
        <translation>match the screen to a known length</translation>
    </message>
    <message>
        <source>Massstab …</source>
        <translation>Scale …</translation>
    </message>
    <message>
        <source>Messwerte im Massstab eines Plans, einer Karte oder Zeichnung</source>
        <translation>readings at the scale of a plan, a map or a drawing</translation>
    </message>
    <message>
        <source>Winkel …</source>
        <translation>Angle …</translation>
    </message>
    <message>
        <source>das Lineal in einem Winkel in Grad legen</source>
        <translation>lay the ruler at an angle in degrees</translation>
    </message>
    <message>
        <source>Verschieben</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>das Lineal um %1 verschieben</source>
        <translation>move the ruler by %1</translation>
    </message>
    <message>
        <source>Weit verschieben</source>
        <translation>Move far</translation>
    </message>
    <message>
        <source>Länger</source>
        <translation>Longer</translation>
    </message>
    <message>
        <source>%1 länger (waagerecht Rechts, senkrecht Nach-unten)</source>
        <translation>%1 longer (horizontal Right, vertical Down)</translation>
    </message>
    <message>
        <source>Kürzer</source>
        <translation>Shorter</translation>
    </message>
    <message>
        <source>%1 kürzer (waagerecht Links, senkrecht Nach-oben)</source>
        <translation>%1 shorter (horizontal Left, vertical Up)</translation>
    </message>
    <message>
        <source>Viel länger</source>
        <translation>Much longer</translation>
    </message>
    <message>
        <source>%1 länger</source>
        <translation>%1 longer</translation>
    </message>
    <message>
        <source>Viel kürzer</source>
        <translation>Much shorter</translation>
    </message>
    <message>
        <source>%1 kürzer</source>
        <translation>%1 shorter</translation>
    </message>
    <message>
        <source>null Pixel</source>
        <translation>zero pixels</translation>
    </message>
    <message>
        <source>ein Pixel</source>
        <translation>one pixel</translation>
    </message>
    <message>
        <source>zwei Pixel</source>
        <translation>two pixels</translation>
    </message>
    <message>
        <source>drei Pixel</source>
        <translation>three pixels</translation>
    </message>
    <message>
        <source>vier Pixel</source>
        <translation>four pixels</translation>
    </message>
    <message>
        <source>fünf Pixel</source>
        <translation>five pixels</translation>
    </message>
    <message>
        <source>sechs Pixel</source>
        <translation>six pixels</translation>
    </message>
    <message>
        <source>sieben Pixel</source>
        <translation>seven pixels</translation>
    </message>
    <message>
        <source>acht Pixel</source>
        <translation>eight pixels</translation>
    </message>
    <message>
        <source>neun Pixel</source>
        <translation>nine pixels</translation>
    </message>
    <message>
        <source>zehn Pixel</source>
        <translation>ten pixels</translation>
    </message>
    <message>
        <source>elf Pixel</source>
        <translation>eleven pixels</translation>
    </message>
    <message>
        <source>zwölf Pixel</source>
        <translation>twelve pixels</translation>
    </message>
    <message>
        <source>%1 Pixel</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>linke Taste ziehen</source>
        <translation>drag with the left button</translation>
    </message>
    <message>
        <source>verschiebt das Lineal; über den oberen oder linken Rand gezogen, reicht es über die ganze Breite oder Höhe</source>
        <translation>moves the ruler; dragged over the top or left edge of the screen, it spans the whole width or height</translation>
    </message>
    <message>
        <source>rechte Taste</source>
        <translation>right button</translation>
    </message>
    <message>
        <source>öffnet das Menü mit allen Befehlen</source>
        <translation>opens the menu with all commands</translation>
    </message>
    <message>
        <source>mittlere Taste</source>
        <translation>middle button</translation>
    </message>
    <message>
        <source>setzt eine Markierung, von der an der Messwert zählt, oder nimmt sie wieder weg</source>
        <translation>sets a mark from which the reading counts, or takes it away again</translation>
    </message>
    <message>
        <source>Doppelklick</source>
        <translation>double-click</translation>
    </message>
    <message>
        <source>Mausrad</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>dreht das Lineal um seine linke obere Ecke, um %1 je Raste</source>
        <translation>turns the ruler about its top left corner, by %1 a notch</translation>
    </message>
    <message>
        <source>dreht das Lineal um %1 je Raste</source>
        <translation>turns the ruler by %1 a notch</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Neues Lineal</source>
        <translation>New ruler</translation>
    </message>
    <message>
        <source>ein weiteres Lineal als Kopie dieses Lineals öffnen</source>
        <translation>open another ruler as a copy of this one</translation>
    </message>
    <message>
        <source>Lineal schliessen</source>
        <translation>Close ruler</translation>
    </message>
    <message>
        <source>dieses Lineal schliessen; beim letzten wie Beenden</source>
        <translation>close this ruler; the last one as Quit does</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>das Lineal deckt ganz</source>
        <translation>the ruler is fully opaque</translation>
    </message>
    <message>
        <source>90 %</source>
        <translation>90 %</translation>
    </message>
    <message>
        <source>die Farbe deckt zu 90 %, Skala und Zahlen ganz</source>
        <translation>the colour at 90 % opacity, scale and numbers fully opaque</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75 %</translation>
    </message>
    <message>
        <source>die Farbe deckt zu 75 %, Skala und Zahlen ganz</source>
        <translation>the colour at 75 % opacity, scale and numbers fully opaque</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>die Farbe deckt zu 50 %, Skala und Zahlen ganz</source>
        <translation>the colour at 50 % opacity, scale and numbers fully opaque</translation>
    </message>
    <message>
        <source>25 %</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>die Farbe deckt zu 25 %, Skala und Zahlen ganz</source>
        <translation>the colour at 25 % opacity, scale and numbers fully opaque</translation>
    </message>
    <message>
        <source>Mehr Deckkraft</source>
        <translation>More opacity</translation>
    </message>
    <message>
        <source>die nächste höhere Deckkraft (auch auf dem Ziffernblock)</source>
        <translation>the next higher opacity (on the keypad too)</translation>
    </message>
    <message>
        <source>Weniger Deckkraft</source>
        <translation>Less opacity</translation>
    </message>
    <message>
        <source>die nächste niedrigere Deckkraft (auch auf dem Ziffernblock)</source>
        <translation>the next lower opacity (on the keypad too)</translation>
    </message>
    <message>
        <source>Abstände messen</source>
        <translation>Measure spacing</translation>
    </message>
    <message>
        <source>Abstände und Grössen auf dem ganzen Bildschirm messen</source>
        <translation>measure spacing and sizes across the whole screen</translation>
    </message>
    <message>
        <source>Farbe kopieren</source>
        <translation>Copy colour</translation>
    </message>
    <message>
        <source>die Farbe in der Mitte der Lupe als #RRGGBB in die Zwischenablage</source>
        <translation>the colour at the loupe&apos;s centre as #RRGGBB to the clipboard</translation>
    </message>
    <message>
        <source>Länge …</source>
        <translation>Length …</translation>
    </message>
    <message>
        <source>die Länge des Lineals in seiner Einheit eingeben</source>
        <translation>type in the ruler&apos;s length in its unit</translation>
    </message>
    <message>
        <source>Weitere Einheiten</source>
        <translation>More units</translation>
    </message>
    <message>
        <source>Millimeter</source>
        <translation>Millimetres</translation>
    </message>
    <message>
        <source>in Millimetern messen</source>
        <translation>measure in millimetres</translation>
    </message>
    <message>
        <source>Punkte (pt)</source>
        <translation>Points (pt)</translation>
    </message>
    <message>
        <source>in typografischen Punkten messen</source>
        <translation>measure in typographic points</translation>
    </message>
    <message>
        <source>rem (16 px)</source>
        <translation>rem (16 px)</translation>
    </message>
    <message>
        <source>in rem messen, 16 Pixel je rem, wie CSS</source>
        <translation>measure in rem, 16 pixels to the rem, as CSS</translation>
    </message>
    <message>
        <source>Prozent der Länge</source>
        <translation>Percent of the length</translation>
    </message>
    <message>
        <source>in Prozent der Länge des Lineals messen</source>
        <translation>measure in percent of the ruler&apos;s length</translation>
    </message>
</context>
<context>
    <name>Convert</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>Plattform „%1“ nicht vorhanden</source>
        <translation>platform &apos;%1&apos; not available</translation>
    </message>
    <message>
        <source>DISPLAY ist nicht gesetzt</source>
        <translation>DISPLAY is not set</translation>
    </message>
    <message>
        <source>X-Display „%1“ antwortet nicht</source>
        <translation>X display &apos;%1&apos; does not answer</translation>
    </message>
    <message>
        <source>X-Display „%1“ nicht erreichbar</source>
        <translation>X display &apos;%1&apos; cannot be reached</translation>
    </message>
    <message>
        <source>keine Plattform angegeben</source>
        <translation>no platform given</translation>
    </message>
    <message>
        <source>keine Anzeige, auf der das Lineal erscheinen kann (%1)</source>
        <translation>no display on which the ruler can appear (%1)</translation>
    </message>
    <message>
        <source>; unter Wayland braucht das Lineal XWayland</source>
        <translation>; on Wayland the ruler needs XWayland</translation>
    </message>
</context>
<context>
    <name>DrawingScale</name>
    <message>
        <source>Der Massstab muss zwischen 1:%1 und %1:1 liegen.</source>
        <translation>The scale must lie between 1:%1 and %1:1.</translation>
    </message>
    <message>
        <source>„%1.%2“ ist mehrdeutig: bitte ohne Tausenderpunkt (%1%2) oder mit Komma (%1,%2) schreiben.</source>
        <translation>&apos;%1.%2&apos; is ambiguous: please write it without a thousands point (%1%2) or with a comma (%1,%2).</translation>
    </message>
    <message>
        <source>Bitte einen Massstab eingeben, etwa 1:100 oder 200 %.</source>
        <translation>Please enter a scale, such as 1:100 or 200 %.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Massstab: bitte A:B eingeben (etwa 1:100 oder 1:33,3) oder einen Zoom wie 200 %.</source>
        <translation>&apos;%1&apos; is not a scale: please enter A:B (such as 1:100 or 1:33.3) or a zoom like 200 %.</translation>
    </message>
    <message>
        <source>Ein Zoom hat höchstens vier Stellen nach dem Komma.</source>
        <translation>A zoom has at most four decimals.</translation>
    </message>
    <message>
        <source>Die Zahlen eines Massstabs haben höchstens sechs Stellen nach dem Komma.</source>
        <translation>The numbers of a scale have at most six decimals.</translation>
    </message>
    <message>
        <source>Ein Zoom muss grösser als 0 % sein.</source>
        <translation>A zoom must be greater than 0 %.</translation>
    </message>
    <message>
        <source>Beide Zahlen eines Massstabs müssen grösser als 0 sein.</source>
        <translation>Both numbers of a scale must be greater than 0.</translation>
    </message>
    <message>
        <source>Dieser Zoom lässt sich nicht genau als Massstab schreiben: bitte A:B eingeben.</source>
        <translation>This zoom cannot be written exactly as a scale: please enter A:B.</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Kastanienbraun</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Olivgrün</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Marineblau</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Aquamarin</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Grau</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Silber</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Fuchsie</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Türkis</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Benutzerdefiniert</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Farbe:</source>
        <translation>Colour:</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Menü Messhilfen</source>
        <translation>Menu Measuring aids</translation>
    </message>
    <message>
        <source>Weitere Tasten</source>
        <translation>Other keys</translation>
    </message>
    <message>
        <source>(nur im Menü)</source>
        <translation>(menu only)</translation>
    </message>
    <message>
        <source>Menü Messhilfen, Deckkraft</source>
        <translation>Menu Measuring aids, Opacity</translation>
    </message>
    <message>
        <source>Menü Weitere Einheiten</source>
        <translation>Menu More units</translation>
    </message>
</context>
<context>
    <name>Keys</name>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Nach-oben</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Nach-unten</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Entf</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Einfg</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Pos1</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Bild auf</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>Bild ab</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Eingabe</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Leer</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Rück</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Umsch+</source>
        <translation>Shift+</translation>
    </message>
    <message>
        <source>Strg+</source>
        <translation>Ctrl+</translation>
    </message>
    <message>
        <source>Alt+</source>
        <translation>Alt+</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
</context>
<context>
    <name>Length</name>
    <message>
        <source>Bitte eine Länge in %1 eingeben, zum Beispiel %2.</source>
        <translation>Please enter a length in %1, for example %2.</translation>
    </message>
    <message>
        <source>Das ist keine Länge. Bitte eine Zahl in %1 eingeben, mit Komma oder Punkt, zum Beispiel %2.</source>
        <translation>That is not a length. Please enter a number in %1, with a point or a comma, for example %2.</translation>
    </message>
    <message>
        <source>Das Lineal misst in %1: bitte die Länge in %1 eingeben.</source>
        <translation>The ruler measures in %1: please enter the length in %1.</translation>
    </message>
    <message>
        <source>Die Länge muss zwischen %1 und %2 liegen.</source>
        <translation>The length must lie between %1 and %2.</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>&amp;Länge in %1:</source>
        <translation>&amp;Length in %1:</translation>
    </message>
    <message>
        <source>Von %1 bis %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message>
        <source>Jetzt: %1</source>
        <translation>Now: %1</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ein Prozentsatz der Länge gibt keine Länge: bitte die Länge in %1 eingeben, zum Beispiel %2.</source>
        <translation>A percentage of the length gives no length: please enter the length in %1, for example %2.</translation>
    </message>
</context>
<context>
    <name>Lineal</name>
    <message>
        <source>Rechtsklick: Menü<byte value="xd"/>
Doppelklick: Grösse ändern</source>
        <translation>Right-click: menu<byte value="xd"/>
Double-click: resize</translation>
    </message>
</context>
<context>
    <name>Offset</name>
    <message>
        <source>Offset / Tranparenz</source>
        <translation>Offset / Transparency</translation>
    </message>
    <message>
        <source>Linker Rank in 10/mm</source>
        <translation>Left edge in 10/mm</translation>
    </message>
    <message>
        <source>Linker Rand in 128/Zoll</source>
        <translation>Left edge in 128/inch</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Linker Rand in Pixel</source>
        <translation>Left edge in pixels</translation>
    </message>
    <message>
        <source>Pica</source>
        <translation>Pica</translation>
    </message>
    <message>
        <source>Linker Rand in Pica-Punkte</source>
        <translation>Left edge in pica points</translation>
    </message>
    <message>
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
</context>
<context>
    <name>OpacityAid</name>
    <message>
        <source>Ohne Compositor zeigt der Desktop nichts durch das Lineal hindurch: Es bleibt deckend und wird durchscheinend, sobald ein Compositor läuft</source>
        <translation>Without a compositor the desktop shows nothing through the ruler: it stays opaque and becomes translucent as soon as a compositor runs</translation>
    </message>
</context>
<context>
    <name>Scale</name>
    <message>
        <source>Desktop-Skalierung %1</source>
        <translation>Desktop scaling %1</translation>
    </message>
    <message>
        <source>mm, cm, m, km, Inch, ft oder pix</source>
        <translation>mm, cm, m, km, inch, ft or pix</translation>
    </message>
    <message>
        <source>Dazu braucht es zwei Markierungen an verschiedenen Stellen (mittlere Maustaste).</source>
        <translation>This needs two marks at different places (middle mouse button).</translation>
    </message>
    <message>
        <source>Bitte die Länge in der Zeichnung mit Einheit eingeben, etwa 4,75 m.</source>
        <translation>Please enter the length in the drawing with its unit, such as 4.75 m.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Länge: bitte eine Zahl und ihre Einheit (%2) eingeben, etwa 4,75 m.</source>
        <translation>&apos;%1&apos; is not a length: please enter a number and its unit (%2), such as 4.75 m.</translation>
    </message>
    <message>
        <source>Bitte die Einheit dazuschreiben: %1.</source>
        <translation>Please add the unit: %1.</translation>
    </message>
    <message>
        <source>„%1“ ist keine bekannte Einheit: bitte %2.</source>
        <translation>&apos;%1&apos; is not a known unit: please use %2.</translation>
    </message>
    <message>
        <source>Die Länge muss grösser als 0 sein.</source>
        <translation>The length must be greater than 0.</translation>
    </message>
    <message>
        <source>Das ergäbe einen Massstab ausserhalb von 1:%1 bis %1:1.</source>
        <translation>That would give a scale outside 1:%1 to %1:1.</translation>
    </message>
    <message>
        <source>Massstab</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Übliche Massstäbe:</source>
        <translation>Common scales:</translation>
    </message>
    <message>
        <source>&amp;Massstab (A:B oder Zoom in %):</source>
        <translation>&amp;Scale (A:B or zoom in %):</translation>
    </message>
    <message>
        <source>z. B. 1:100, 1:33,3 oder 200 %</source>
        <translation>e.g. 1:100, 1:33.3 or 200 %</translation>
    </message>
    <message>
        <source>A auf dem Bildschirm sind B in der Zeichnung.</source>
        <translation>A on the screen is B in the drawing.</translation>
    </message>
    <message>
        <source>Aus Mar&amp;kierungen: die letzten zwei liegen auf dem Bildschirm %1 auseinander. In der Zeichnung sind das:</source>
        <translation>From mar&amp;ks: the last two lie %1 apart on the screen. In the drawing that is:</translation>
    </message>
    <message>
        <source>z. B. 12,5 ft</source>
        <translation>e.g. 12.5 ft</translation>
    </message>
    <message>
        <source>z. B. 640 pix</source>
        <translation>e.g. 640 pix</translation>
    </message>
    <message>
        <source>z. B. 4,75 m</source>
        <translation>e.g. 4.75 m</translation>
    </message>
    <message>
        <source>Aus Markierungen: dazu zwei Markierungen mit der mittleren Maustaste setzen.</source>
        <translation>From marks: for this set two marks with the middle mouse button.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ScreenFailure</name>
    <message>
        <source>Der X-Server gibt seine Bildpunkte nicht heraus</source>
        <translation>The X server does not give out its pixels</translation>
    </message>
    <message>
        <source>Unter Wayland geht das nur über das Bildschirmfoto-Portal (xdg-desktop-portal), und das fehlt</source>
        <translation>On Wayland this works only through the screenshot portal (xdg-desktop-portal), and that is missing</translation>
    </message>
    <message>
        <source>Das Bildschirmfoto-Portal hat die Aufnahme abgelehnt</source>
        <translation>The screenshot portal refused the picture</translation>
    </message>
    <message>
        <source>Das Bildschirmfoto-Portal hat kein lesbares Bild geliefert</source>
        <translation>The screenshot portal delivered no readable picture</translation>
    </message>
    <message>
        <source>Das Bildschirmfoto-Portal hat nicht geantwortet</source>
        <translation>The screenshot portal did not answer</translation>
    </message>
    <message>
        <source>Das Bildschirmfoto-Portal hat eine Datei genannt, die nicht sein eben aufgenommenes Bild ist; sie bleibt unberührt</source>
        <translation>The screenshot portal named a file that is not the picture it just took; it stays untouched</translation>
    </message>
    <message>
        <source>Der Bildschirm kann nicht gelesen werden: %1. Kanten fangen und Lupe sind bis zum nächsten Start ausgeschaltet</source>
        <translation>The screen cannot be read: %1. Snap to edges and the loupe are off until the next start</translation>
    </message>
    <message>
        <source>Der Bildschirm kann nicht gelesen werden: %1. Abstände messen ist nicht möglich</source>
        <translation>The screen cannot be read: %1. Spacing cannot be measured</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>nach %1 kann nicht geschrieben werden</source>
        <translation>%1 cannot be written to</translation>
    </message>
</context>
<context>
    <name>Start</name>
    <message>
        <source>Es sind schon %1 Lineale offen.</source>
        <translation>%1 rulers are open already.</translation>
    </message>
</context>
<context>
    <name>TrueSize</name>
    <message>
        <source>Der Bildschirm %1 meldet keine brauchbare Grösse. Das Lineal misst dort weiter mit %2 Pixeln pro Inch, bis er kalibriert ist.</source>
        <translation>The screen %1 reports no usable size. The ruler goes on measuring there with %2 pixels per inch until it is calibrated.</translation>
    </message>
    <message>
        <source>(ohne Namen)</source>
        <translation>(without a name)</translation>
    </message>
    <message>
        <source>Kalibrieren</source>
        <translation>Calibrate</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
