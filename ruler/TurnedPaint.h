#pragma once
#include "ruler/Turn.h"

#include <QImage>

class QPainter;

// The flat picture of a ruler (its scale, as kept by the control) drawn turned into the
// turned ruler's box: smoothed, the same number of pixels along the axis as on the flat
// ruler, the numbers turned with the scale.
//
// Only the pixels of the box's mask are painted, and each of them fully: the window's
// shape is made of whole pixels, so a half-covered pixel inside it would show whatever
// the window has behind its picture, and one outside it is cut off anyway. For that the
// picture is drawn with its edge pixels repeated one pixel outwards, which every pixel of
// the mask lies within.

// Paints on a device whose coordinates are the box's (as the painter's transform has them).
// The painter's clip, transform and hints are changed.
void drawTurned(QPainter& painter, const QImage& flat, const zv::turn::TurnedRuler& turn);

// The box's picture, or the part `area` of it (in box-local pixels): transparent outside
// the mask.
QImage turnedImage(const QImage& flat, const zv::turn::TurnedRuler& turn,
                   const QRect& area = QRect());
