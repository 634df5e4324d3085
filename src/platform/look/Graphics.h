#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

enum TFontStyle { fsBold = 1, fsItalic = 2 };

// Tahoma at a character height in pixels.
QFont Tahoma(int height, int styles = 0);

// Makes Tahoma available: the system's own, else Wine's copy when present.
void LoadTahoma();
// Wine's copy is in use: its bold face has Tahoma Bold's widths but regular-weight outlines.
bool TahomaBoldIsThin();

inline const QColor clBlue{0, 0, 255};

// The system colours are roles of the application's palette, which the desktop's scheme sets (Windows' system
// colours, a contrast theme among them; the GTK or KDE scheme on Linux), so that the windows follow it.
constexpr QPalette::ColorRole clBtnFace = QPalette::Window;
constexpr QPalette::ColorRole clWindow = QPalette::Base;
constexpr QPalette::ColorRole clWindowText = QPalette::Text;

// WCAG 2's contrast ratio of two colours, from 1 (the same luminance) to 21 (black and white).
qreal ContrastRatio(const QColor &first, const QColor &second);
// Text reads at this ratio or more against what it is drawn on.
constexpr qreal ReadableContrast = 4.5;

// A palette of a high-contrast scheme: text and window at the contrast of black and white, nearly, and a
// highlight whose text reads at 7:1, where the usual schemes' blue reads at about 3.5:1.
bool LooksHighContrast(const QPalette &palette);

// What a window marks a grid cell as: the pairs it has chosen, or pairs it has ruled out.
enum TCellStyle { csPlain, csChosen, csShaded };

// How a marked cell is drawn in a scheme: its fill, its text, and a frame inside the cell in a colour
// that stands out against the unmarked cells, so that the mark is found without telling its colour.
struct TCellColors
{
    QColor fill;
    QColor text;
    QColor frame;
    // A chosen cell's frame is solid and two pixels wide, a shaded cell's dashed and one pixel wide.
    Qt::PenStyle frameStyle = Qt::NoPen;
    int frameWidth = 0;
};
// The soft green and grey on a light base, dark ones under light text on a dark base, and the scheme's
// highlight under a high-contrast scheme, as a contrast theme asks of programs; the text at 4.5:1 or more.
TCellColors CellColors(TCellStyle style, const QPalette &palette, bool highContrast);

// A line's or an edge's colour on the ground it is drawn on: the shade itself where it shows at the contrast
// asked, else the first of ten even steps from it toward the other colour (the scheme's text) that does, and
// that colour at the last. The grid's lines and the indicators' edges are drawn so.
QColor VisibleOn(const QColor &shade, const QColor &ground, const QColor &toward, qreal contrast);

// A check box's or a radio item's sunken edges in shades that show at 3:1, the outer on the window and the inner
// on the indicator's base: where a dark scheme's shades would lose the indicator, they are drawn nearer the text
// colour. Schemes whose edges show keep their shades.
QPalette WithVisibleEdges(const QPalette &palette);

// A fixed colour where it reads on the background, else the scheme's text colour.
QColor ReadableOr(const QColor &wanted, const QColor &background, const QColor &fallback);

class QImage;
class QPixmap;
class QString;

// A bitmap drawn with the colour of its bottom-left pixel transparent, as glyphs and icons are.
QPixmap TransparentBitmap(const QImage &bitmap);
// The same picture as an image, for use without a display (the menu icon is made so at build time).
QImage TransparentImage(const QImage &bitmap);

// The picture at twice the pixels kept beside a resource for screens above 100 % ("name@2x.ext" for
// "name.ext"), or an empty path where there is none.
QString DetailedResource(const QString &path);
// What to draw at a device pixel ratio above 1 for a picture designed at `designed` device-independent
// pixels, from its drawing at twice the pixels: that drawing at ratio 2, scaled smoothly to the screen's
// pixels at any other, never the designed picture scaled up. Its own ratio makes it cover the designed size.
QImage DetailedAtRatio(const QImage &detailed, const QSize &designed, qreal ratio);
