#include "platform/look/Graphics.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>

#include <cmath>

#ifdef Q_OS_WIN
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

qreal channel(qreal value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// The text colour of the scheme where it reads on the fill, else black or white, whichever reads better.
QColor inkOn(const QColor &fill, const QColor &text)
{
    if (ContrastRatio(text, fill) >= ReadableContrast)
        return text;
    return ContrastRatio(Qt::black, fill) >= ContrastRatio(Qt::white, fill) ? QColor(Qt::black) : QColor(Qt::white);
}

// The marks' fills: soft ones under dark text on a light base, deep ones under light text on a dark base.
const QColor chosenOnLight{0xC6, 0xEF, 0xCE};
const QColor shadedOnLight{0xD4, 0xD4, 0xD4};
const QColor chosenOnDark{0x1E, 0x5A, 0x32};
const QColor shadedOnDark{0x50, 0x50, 0x50};

} // namespace

qreal ContrastRatio(const QColor &first, const QColor &second)
{
    const qreal a = luminance(first);
    const qreal b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

bool LooksHighContrast(const QPalette &palette)
{
    constexpr qreal nearlyBlackOnWhite = 15;
    constexpr qreal strongHighlight = 7;
    return ContrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)) >= nearlyBlackOnWhite
        && ContrastRatio(palette.color(QPalette::WindowText), palette.color(QPalette::Window)) >= nearlyBlackOnWhite
        && ContrastRatio(palette.color(QPalette::HighlightedText), palette.color(QPalette::Highlight))
        >= strongHighlight;
}

TCellColors CellColors(TCellStyle style, const QPalette &palette, bool highContrast)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    TCellColors colors{base, text, text};
    if (style == csPlain)
        return colors;
    if (style == csChosen) {
        colors.frameStyle = Qt::SolidLine;
        colors.frameWidth = 2;
        if (highContrast) {
            colors.fill = palette.color(QPalette::Highlight);
            colors.text = inkOn(colors.fill, palette.color(QPalette::HighlightedText));
            colors.frame = colors.text;
            return colors;
        }
    } else {
        colors.frameStyle = Qt::DashLine;
        colors.frameWidth = 1;
        // A contrast theme has no shade of its own: the frame alone marks the cell, in the scheme's colours.
        if (highContrast)
            return colors;
    }
    const bool darkBase = ContrastRatio(base, Qt::black) < ContrastRatio(base, Qt::white);
    if (style == csChosen)
        colors.fill = darkBase ? chosenOnDark : chosenOnLight;
    else
        colors.fill = darkBase ? shadedOnDark : shadedOnLight;
    colors.text = inkOn(colors.fill, text);
    colors.frame = colors.text;
    return colors;
}

QColor VisibleOn(const QColor &shade, const QColor &ground, const QColor &toward, qreal contrast)
{
    const QColor from = shade.toRgb();
    const QColor to = toward.toRgb();
    QColor shown = from;
    for (int step = 1; step <= 10 && ContrastRatio(shown, ground) < contrast; ++step) {
        const qreal t = step / 10.0;
        shown = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                 from.greenF() + (to.greenF() - from.greenF()) * t,
                                 from.blueF() + (to.blueF() - from.blueF()) * t);
    }
    return shown;
}

QPalette WithVisibleEdges(const QPalette &palette)
{
    // What WCAG asks of a control's boundary.
    constexpr qreal edgeContrast = 3;
    QPalette shown = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor base = palette.color(group, QPalette::Base);
        const QColor dark = palette.color(group, QPalette::Dark);
        const QColor shadow = palette.color(group, QPalette::Shadow);
        if (ContrastRatio(dark, window) >= edgeContrast || ContrastRatio(shadow, base) >= edgeContrast)
            continue;
        const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
        shown.setColor(group, QPalette::Dark, VisibleOn(dark, window, text, edgeContrast));
        shown.setColor(group, QPalette::Shadow, VisibleOn(shadow, base, text, edgeContrast));
    }
    return shown;
}

QColor ReadableOr(const QColor &wanted, const QColor &background, const QColor &fallback)
{
    return ContrastRatio(wanted, background) >= ReadableContrast ? wanted : fallback;
}

QFont Tahoma(int height, int styles)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(height);
    // Where no Tahoma is found, a sans face of like widths stands in, never the desktop's serif default.
    font.setStyleHint(QFont::SansSerif);
    font.setBold(styles & fsBold);
    font.setItalic(styles & fsItalic);
    return font;
}

namespace {

bool wineBold = false;

// A Windows program that runs under Wine: its Tahoma Bold has regular-weight outlines.
bool runsUnderWine()
{
#ifdef Q_OS_WIN
    // Wine's ntdll alone exports wine_get_version.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

} // namespace

void LoadTahoma()
{
    // Under Wine the system's Tahoma is Wine's copy too.
    if (runsUnderWine())
        wineBold = true;
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return;
#ifdef Q_OS_LINUX
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = QString::fromLatin1(file);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0
            && path.endsWith(QLatin1String("bd.ttf")))
            wineBold = true;
    }
#endif
    // Faces that are found by the first family they name; the style hint alone does not reach every fallback.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("MS Sans Serif")});
}

bool TahomaBoldIsThin()
{
    return wineBold;
}

QPixmap TransparentBitmap(const QImage &bitmap)
{
    return QPixmap::fromImage(TransparentImage(bitmap));
}

QImage TransparentImage(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QImage();
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

QString DetailedResource(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.completeSuffix();
    const QString detailed = file.path() + QLatin1Char('/') + file.baseName() + QLatin1String("@2x")
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return QFile::exists(detailed) ? detailed : QString();
}

QImage DetailedAtRatio(const QImage &detailed, const QSize &designed, qreal ratio)
{
    if (detailed.isNull() || designed.isEmpty())
        return QImage();
    QImage shown = detailed;
    const QSize pixels(qRound(designed.width() * ratio), qRound(designed.height() * ratio));
    if (pixels != detailed.size()) {
        // Premultiplied, so that the transparent pixels around a glyph do not darken its edge.
        shown = detailed
                    .convertToFormat(detailed.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32)
                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    shown.setDevicePixelRatio(qreal(pixels.width()) / designed.width());
    return shown;
}
