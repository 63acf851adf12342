/*
 * Tests the body finder on small sources, then uses it to hold the product's own functions to a
 * length limit. The small sources are rows whose expected bodies are written as one compact
 * string, made by bodiesText from what functionBodies returns. The last test walks the product
 * folders, passes over the functions listed as tables and gathers every function that is too long
 * before it fails, so one run names them all.
 */
#include "FunctionBodies.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QtTest>

#include <utility>

using zv::source::functionBodies;
using zv::source::FunctionBody;

namespace {

// The product's folders, below the source folder.
const char* const kProductFolders[] = {"platform", "ruler", "settings", "dialogs", "window"};
// Compared with the closing brace's line less the opening one's, so a difference of exactly 80
// still passes.
constexpr int kMaxLines = 80;

// Functions that are tables written as code, one row a line: longer as the table grows, and
// no clearer cut into pieces. Named by file and function.
const std::pair<const char*, const char*> kTables[] = {
    // Each command's handler, one case a command.
    {"window/Lineal.cpp", "TFormLineal::handlerOf"},
};

QString bodiesText(const std::vector<FunctionBody>& bodies) {
    QStringList rows;
    for (const FunctionBody& b : bodies)
        rows << QStringLiteral("%1@%2+%3")
                    .arg(QString::fromStdString(b.name))
                    .arg(b.line)
                    .arg(b.lines);
    return rows.join(QLatin1Char(' '));
}

} // namespace

class TestFunctionLength : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodiesFound_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("bodies");
        QTest::newRow("free and qualified")
            << "int f(int a) {\n  return a;\n}\nvoid A::g() const {}\n"
            << "f@1+2 A::g@4+0";
        // No semicolon follows the macros, so they are still in the head when "public:" clears it.
        // The class and the namespace themselves are not listed.
        QTest::newRow("in a class and a namespace")
            << "namespace n {\nclass A : public B {\n  Q_OBJECT\n  Q_PROPERTY(int X READ x)\n"
               "public:\n  int x() const {\n    return 1;\n  }\n};\n}\n"
            << "x@6+2";
        QTest::newRow("lambdas and local classes count within")
            << "void f() {\n  auto l = [] {\n    return 1;\n  };\n  struct L { int g() { return 2; "
               "} };\n}\n"
            << "f@1+5";
        // The raw string holds )" before its real end )x", so a search for the plain mark would
        // stop too early.
        QTest::newRow("braces in literals and comments")
            << "void f() {\n  s = \"}\"; c = '}'; d = '\\'';\n  // }\n  /* } */ r = "
               "R\"x(})\")x\";\n}\n"
               "void g() {}\n"
            << "f@1+4 g@6+0";
        QTest::newRow("digit separators are no quotes")
            << "int f() {\n  return 1'000;\n}\nint g() {}\n"
            << "f@1+2 g@4+0";
        QTest::newRow("preprocessor lines")
            << "#define X() {\\\n }\nvoid f() {\n#if A // {\n  g();\n#endif\n}\n"
            << "f@3+4";
        QTest::newRow("tables, enumerations, initialisers hold no function")
            << "const Row kRows[] = {\n  {1, f(2)},\n};\nenum class E { A, B };\n"
               "struct S {\n  QRect m_r{0, 0, 1, 1};\n  std::function<void()> m_f{[] { g(); }};\n"
               "  int m_x = h([] { return 1; });\n};\nconst auto k = [](int) {\n  return 0;\n};\n"
            << "";
        QTest::newRow("constructor initialisers")
            << "A::A(int x)\n    : B(x), m_a{x}, m_b(std::max(x, 1)) {\n  go();\n}\n"
               "A::A() : m_a{} {}\n"
            << "A::A@2+2 A::A@5+0";
        // In "operator@@7" the first @ stands for the operator's symbols and the second parts the
        // name from the line.
        QTest::newRow("defaults, templates, operators, trailing returns")
            << "void f(QRect r = QRect{}, int n = g()) {\n}\n"
               "template <typename T, typename = void>\nT h(T t) {\n  return t;\n}\n"
               "bool operator==(const A&, const A&) {\n  return true;\n}\n"
               "auto k() -> std::optional<int> {\n  return {};\n}\n"
            << "f@1+1 h@4+2 operator@@7+2 k@10+2";
    }

    void bodiesFound() {
        QFETCH(QString, source);
        QFETCH(QString, bodies);
        QCOMPARE(bodiesText(functionBodies(source.toStdString())), bodies);
    }

    void literalsBlankedLinesKept() {
        // Covers an escaped quote, a comment over two lines, a quote as a character and a
        // continued directive. The lengths are compared first, as blanking may neither add nor
        // drop a character.
        const std::string source = "a(\"x\\\"y\"); // z\n/* w\n */ b('\"');\n#x\\\ny\nc";
        const std::string blanked = zv::source::withoutLiterals(source);
        QCOMPARE(blanked.size(), source.size());
        QCOMPARE(QString::fromStdString(blanked),
                 QStringLiteral("a(      );     \n    \n    b(   );\n   \n \nc"));
    }

    void productFunctionsAreShort() {
        const QDir root(QStringLiteral(ZV_SOURCE_DIR));
        // Remembers which listed tables were met, so that entries without a function can be
        // reported below.
        QSet<QString> tablesSeen;
        QStringList tooLong;
        int files = 0;
        for (const char* folder : kProductFolders) {
            QDirIterator it(root.filePath(QLatin1String(folder)), {"*.cpp", "*.h"}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString relative = root.relativeFilePath(path);
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                for (const FunctionBody& b : functionBodies(file.readAll().toStdString())) {
                    const QString name = QString::fromStdString(b.name);
                    // A table is passed over whatever its length, before the limit is tested.
                    if (isTable(relative, name)) {
                        tablesSeen << relative + QLatin1Char(' ') + name;
                        continue;
                    }
                    if (b.lines > kMaxLines)
                        tooLong << QStringLiteral("%1:%2 %3 (%4 lines)")
                                       .arg(relative)
                                       .arg(b.line)
                                       .arg(name)
                                       .arg(b.lines);
                }
            }
        }
        // Without this check a wrong source folder would yield no files, no long functions and a
        // test that passes.
        QVERIFY2(files > 50, "the product's sources were not found");
        // An entry that matches nothing only gives a warning; the test does not fail for it.
        for (const auto& [file, function] : kTables)
            if (!tablesSeen.contains(QLatin1String(file) + QLatin1Char(' ') +
                                     QLatin1String(function)))
                qWarning("The table %s in %s is gone: take it off the list.", function, file);
        QVERIFY2(
            tooLong.isEmpty(),
            qPrintable(QStringLiteral("Longer than %1 lines, to be cut by job:\n").arg(kMaxLines) +
                       tooLong.join(QLatin1Char('\n'))));
    }

private:
    // File and function must both match exactly, so a function of the same name in another file is
    // still measured. The path is relative to the source folder, with forward slashes.
    static bool isTable(const QString& file, const QString& function) {
        for (const auto& [tableFile, tableFunction] : kTables)
            if (file == QLatin1String(tableFile) && function == QLatin1String(tableFunction))
                return true;
        return false;
    }
};

// No test here needs a window, so the program runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestFunctionLength)
#include "tst_functionlength.moc"
