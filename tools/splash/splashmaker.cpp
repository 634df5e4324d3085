// Paints the splash picture: a close-up photograph of a calendar page with a
// ballpoint pen on it, written as a baseline JFIF JPEG (4:2:0, quality 88).
// The same program always writes the same picture. The scene is laid out in the
// pixels of the 800 x 600 picture; --scale 2 paints it at twice the detail, for
// screens at 200 %, every length in the scene twice as many pixels long.
//
// Usage: splashmaker [--scale <n>] <output.jpg> [digit font file]

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int designWidth = 800;
constexpr int designHeight = 600;
constexpr double pi = 3.14159265358979323846;

// Where the pen's writing ball touches the paper, and the way the pen runs from it.
constexpr double tipX = 550.0;
constexpr double tipY = 348.0;
constexpr double axisX = 0.45;
constexpr double axisY = -0.893;

// The picture being painted: the design's size times the scale.
int scale = 1;
int width = designWidth;
int height = designHeight;

// Where a pixel of the picture lies in the design, its centre or its top-left corner; at scale 1 the
// pixel's own coordinate, as the design's formulas were written for.
double centreInDesign(int pixel)
{
    return (pixel + 0.5) / scale - 0.5;
}
double cornerInDesign(double pixel)
{
    return pixel / scale;
}

struct Rgb
{
    double r = 0, g = 0, b = 0;
};

Rgb operator*(const Rgb &c, double k)
{
    return {c.r * k, c.g * k, c.b * k};
}
Rgb operator+(const Rgb &a, const Rgb &b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return a * (1.0 - t) + b * t;
}

// A picture as floating-point planes; the post-processing needs the headroom.
struct Plane
{
    std::vector<double> v = std::vector<double>(static_cast<std::size_t>(width * height), 0.0);

    double &at(int x, int y) { return v[static_cast<std::size_t>(y * width + x)]; }
    double at(int x, int y) const { return v[static_cast<std::size_t>(y * width + x)]; }
};

struct Picture
{
    Plane r, g, b;
};

double clamp01(double t)
{
    return std::min(1.0, std::max(0.0, t));
}
double smoothstep(double a, double b, double t)
{
    const double x = clamp01((t - a) / (b - a));
    return x * x * (3 - 2 * x);
}

class Noise final
{
public:
    explicit Noise(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    double uniform() { return (static_cast<double>(m_engine()) + 0.5) / 4294967296.0; }

    // Box-Muller on the engine's raw output, so every library gives the same numbers.
    double gaussian()
    {
        const double u1 = uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * pi * u2);
    }

private:
    std::mt19937 m_engine;
};

std::vector<double> gaussianKernel(double sigma)
{
    const int radius = static_cast<int>(std::ceil(sigma * 3.0));
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[static_cast<std::size_t>(i + radius)] = std::exp(-(i * i) / (2.0 * sigma * sigma));
        sum += kernel[static_cast<std::size_t>(i + radius)];
    }
    for (double &k : kernel)
        k /= sum;
    return kernel;
}

Plane blurred(const Plane &in, double sigma)
{
    const std::vector<double> kernel = gaussianKernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    Plane across, out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += kernel[static_cast<std::size_t>(i + radius)] * in.at(std::clamp(x + i, 0, width - 1), y);
            across.at(x, y) = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += kernel[static_cast<std::size_t>(i + radius)] * across.at(x, std::clamp(y + i, 0, height - 1));
            out.at(x, y) = sum;
        }
    }
    return out;
}

// Paper fibres: smooth noise at a few scales around 1.
Plane paperTexture(Noise &noise)
{
    Plane texture;
    for (double &t : texture.v)
        t = 1.0;
    const std::array<std::pair<double, double>, 3> layers{{{0.8, 0.020}, {3.0, 0.010}, {24.0, 0.012}}};
    for (const auto &[designSigma, amount] : layers) {
        Plane raw;
        for (double &t : raw.v)
            t = noise.gaussian();
        const double sigma = designSigma * scale;
        const Plane soft = blurred(raw, sigma);
        // A blur shrinks the spread of white noise by about 2 sigma sqrt(pi).
        const double gain = amount * 2.0 * sigma * std::sqrt(pi);
        for (std::size_t i = 0; i < texture.v.size(); ++i)
            texture.v[i] += gain * soft.v[i];
    }
    return texture;
}

// The camera looks at the page slightly from below and turned a little.
QTransform pagePerspective()
{
    const QPolygonF page({QPointF(-120, -80), QPointF(920, -80), QPointF(920, 680), QPointF(-120, 680)});
    const QPolygonF shot({QPointF(-96, -62), QPointF(902, -78), QPointF(948, 688), QPointF(-150, 672)});
    QTransform transform;
    QTransform::quadToQuad(page, shot, transform);
    return transform;
}

// May 2014 from Monday the 5th, as a wall calendar prints it: large numbers at
// the top left of each day.
QImage printedPage(const QString &digitFamily)
{
    QImage print(width, height, QImage::Format_RGB32);
    print.fill(Qt::white);
    QPainter painter(&print);
    painter.setRenderHint(QPainter::Antialiasing);
    QTransform transform = pagePerspective();
    if (scale != 1)
        transform *= QTransform::fromScale(scale, scale);
    painter.setTransform(transform);

    constexpr double cellWidth = 150;
    constexpr double cellHeight = 176;
    constexpr double left = -410; // Monday's column
    constexpr double top = -80;   // the week of the 5th
    constexpr int weeks = 5;

    QFont digits(digitFamily);
    digits.setPixelSize(96);
    digits.setBold(true);

    for (int week = 0; week < weeks; ++week) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            const int day = 5 + week * 7 + weekday;
            if (day > 31)
                continue;
            const double x = left + weekday * cellWidth;
            const double y = top + week * cellHeight;
            QPainterPath number;
            number.addText(QPointF(x + 12, y + 84), digits, QString::number(day));
            painter.fillPath(number, QColor(28, 28, 30));
        }
    }

    painter.setPen(QPen(QColor(150, 150, 150), 2.4));
    for (int column = 0; column <= 7; ++column)
        painter.drawLine(QLineF(left + column * cellWidth, top - 200, left + column * cellWidth, 700));
    for (int row = 0; row <= weeks; ++row)
        painter.drawLine(QLineF(left, top + row * cellHeight, left + 7 * cellWidth, top + row * cellHeight));

    // A date somebody ringed with the pen.
    painter.setPen(QPen(QColor(40, 60, 165, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    const double cx = left + 5 * cellWidth + 58;
    const double cy = top + 1 * cellHeight + 50;
    for (int pass = 0; pass < 2; ++pass) {
        QPainterPath ring;
        for (int i = 0; i <= 64; ++i) {
            const double t = 2.0 * pi * (i / 64.0) * (1.08 + 0.06 * pass) - 0.4;
            const double rx = 66 + 4 * pass + 3 * std::sin(3 * t);
            const double ry = 50 - 3 * pass + 2 * std::cos(2 * t);
            const QPointF point(cx + rx * std::cos(t) + 2 * pass, cy + ry * std::sin(t) - 2 * pass);
            if (i == 0)
                ring.moveTo(point);
            else
                ring.lineTo(point);
        }
        painter.drawPath(ring);
    }
    return print;
}

// The pen's outline: its radius at a distance d from the tip along its axis.
double penRadius(double d)
{
    const double ball = std::sqrt(std::max(0.0, 3.0 * 3.0 - (d - 1.5) * (d - 1.5)));
    if (d < 2.5)
        return ball;
    if (d < 58.0)
        return std::max(ball, 3.2 + (d - 2.5) * (10.0 / 55.5));
    if (d < 72.0)
        return 15.0;
    if (d < 186.0)
        return 16.6 + (d - 72.0) * (2.0 / 114.0);
    if (d < 195.0)
        return 19.4;
    return 20.5;
}

struct PenPoint
{
    double d; // along the axis from the tip
    double c; // across it, positive to the lower right
};

PenPoint penCoordinates(double x, double y)
{
    const double dx = x - tipX;
    const double dy = y - tipY;
    return {dx * axisX + dy * axisY, -dx * axisY + dy * axisX};
}

double penCoverageAt(double x, double y)
{
    const PenPoint p = penCoordinates(x, y);
    if (p.d < -1.5)
        return 0.0;
    return clamp01(penRadius(p.d) - std::abs(p.c) + 0.5);
}

// Shading of the pen at (d, v), v the position across it from -1 to 1.
Rgb penColour(double d, double v)
{
    v = std::clamp(v, -0.999, 0.999);
    const double nz = std::sqrt(1.0 - v * v);
    // The light comes from the upper left and above.
    const double nx = v * (-axisY);
    const double ny = v * axisX;
    const double lx = -0.42, ly = -0.50, lz = 0.76;
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const double hx = lx, hy = ly, hz = lz + 1.0;
    const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double facing = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn);
    // The paper below lights the pen's lower side a little.
    const double bounce = smoothstep(0.55, 1.0, v) * 0.25;

    if (d < 4.0) {
        const Rgb ball{70, 72, 78};
        return ball * (0.5 + 0.6 * diffuse) + Rgb{255, 255, 255} * (0.6 * std::pow(facing, 30));
    }
    if (d < 72.0 || (d >= 186.0 && d < 195.0)) {
        // Polished metal mirrors the room: bright and dark bands across it.
        const double band = 0.50 + 0.30 * std::cos(3.4 * v + 0.9) + 0.12 * std::cos(9.0 * v);
        const double grooves = (d >= 58.0 && d < 72.0) ? 0.82 + 0.18 * std::cos((d - 58.0) * 2.0 * pi / 4.4) : 1.0;
        const Rgb metal{186, 190, 198};
        return metal * (band * grooves * (0.55 + 0.55 * diffuse)) + Rgb{255, 255, 255} * (0.9 * std::pow(facing, 50))
            + Rgb{250, 240, 225} * bounce;
    }
    if (d < 186.0) {
        const double ribs = 0.80 + 0.20 * std::cos((d - 72.0) * 2.0 * pi / 7.0);
        const Rgb rubber{28, 40, 92};
        return rubber * (ribs * (0.35 + 0.8 * diffuse)) + Rgb{200, 210, 255} * (0.18 * std::pow(facing, 12))
            + Rgb{90, 95, 120} * bounce;
    }
    const Rgb plastic{18, 62, 178};
    Rgb colour = plastic * (0.28 + 0.85 * diffuse) + Rgb{255, 255, 255} * (0.85 * std::pow(facing, 70))
        + Rgb{120, 150, 230} * bounce;
    // The clip, a steel strip on top of the barrel.
    if (d > 330.0 && std::abs(v) < 0.26) {
        const double edge = smoothstep(0.26, 0.18, std::abs(v));
        const Rgb clip =
            Rgb{205, 208, 214} * (0.55 + 0.5 * diffuse) + Rgb{255, 255, 255} * (0.8 * std::pow(facing, 40));
        colour = mix(colour, clip, edge * smoothstep(330.0, 336.0, d));
    }
    return colour;
}

// How much the pen's shadow darkens the paper at each pixel: the ball rests on the
// paper, the back of the pen is raised, so the shadow moves off and softens.
Plane penShadow()
{
    Plane nearShadow, farShadow, distance;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            const double x = centreInDesign(px);
            const double y = centreInDesign(py);
            double d = penCoordinates(x, y).d;
            double sx = x, sy = y;
            for (int step = 0; step < 3; ++step) {
                const double offset = 2.0 + 0.17 * std::max(0.0, d);
                sx = x - 0.62 * offset;
                sy = y - 0.78 * offset;
                d = penCoordinates(sx, sy).d;
            }
            const double coverage = penCoverageAt(sx, sy);
            nearShadow.at(px, py) = coverage;
            farShadow.at(px, py) = coverage;
            distance.at(px, py) = d;
        }
    }
    nearShadow = blurred(nearShadow, 2.5 * scale);
    farShadow = blurred(farShadow, 9.0 * scale);
    Plane shadow;
    for (std::size_t i = 0; i < shadow.v.size(); ++i) {
        const double t = smoothstep(0.0, 220.0, distance.v[i]);
        shadow.v[i] = mix(Rgb{nearShadow.v[i] * 0.68, 0, 0}, Rgb{farShadow.v[i] * 0.50, 0, 0}, t).r;
    }
    return shadow;
}

// Light falls from the upper left onto a page that bows a little; the lens
// darkens the corners.
double illumination(int px, int py)
{
    const double x = centreInDesign(px);
    const double y = centreInDesign(py);
    const double gradient = 1.10 - 0.20 * (0.55 * x / designWidth + 0.45 * y / designHeight);
    const double bow = 1.0 + 0.025 * std::sin(pi * (1.3 * x / designWidth + 0.15));
    const double dx = (x - 0.45 * designWidth) / (0.75 * designWidth);
    const double dy = (y - 0.45 * designHeight) / (0.75 * designHeight);
    const double r2 = dx * dx + dy * dy;
    const double vignette = 1.0 / ((1.0 + 0.22 * r2) * (1.0 + 0.22 * r2));
    return gradient * bow * vignette;
}

Picture paintPhotograph(const QString &digitFamily)
{
    Noise noise(20140516u);
    const QImage print = printedPage(digitFamily);
    const Plane texture = paperTexture(noise);

    // Ink on paper: the print darkens the paper multiplicatively.
    Picture page;
    const Rgb paper{248, 246, 241};
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(print.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const double t = texture.at(x, y);
            // Ink soaks into the fibres unevenly.
            const double soak = std::clamp(0.95 + 1.2 * (t - 1.0), 0.0, 1.0);
            const auto keep = [&](int channel) { return 1.0 - (1.0 - channel / 255.0) * soak; };
            page.r.at(x, y) = paper.r * t * keep(qRed(line[x]));
            page.g.at(x, y) = paper.g * t * keep(qGreen(line[x]));
            page.b.at(x, y) = paper.b * t * keep(qBlue(line[x]));
        }
    }

    // Depth of field: the lens is focused on the pen tip; the far top of the page
    // and, less so, the near bottom are soft.
    const double softSigma = 1.9 * scale;
    const double slightSigma = 0.7 * scale;
    const Picture soft{blurred(page.r, softSigma), blurred(page.g, softSigma), blurred(page.b, softSigma)};
    const Picture slight{blurred(page.r, slightSigma), blurred(page.g, slightSigma), blurred(page.b, slightSigma)};
    Picture photo;
    for (int y = 0; y < height; ++y) {
        const double far = smoothstep(330.0, 0.0, centreInDesign(y));
        const double near = 0.35 * smoothstep(380.0, 600.0, centreInDesign(y));
        const double amount = std::max(far, near);
        for (int x = 0; x < width; ++x) {
            photo.r.at(x, y) = slight.r.at(x, y) + (soft.r.at(x, y) - slight.r.at(x, y)) * amount;
            photo.g.at(x, y) = slight.g.at(x, y) + (soft.g.at(x, y) - slight.g.at(x, y)) * amount;
            photo.b.at(x, y) = slight.b.at(x, y) + (soft.b.at(x, y) - slight.b.at(x, y)) * amount;
        }
    }

    const Plane shadow = penShadow();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double light = illumination(x, y);
            const double s = 1.0 - shadow.at(x, y);
            // Shadowed paper is lit by the blue-grey room rather than the warm lamp.
            photo.r.at(x, y) *= light * s * (0.96 + 0.04 * s);
            photo.g.at(x, y) *= light * s * (0.98 + 0.02 * s);
            photo.b.at(x, y) *= light * s;
        }
    }

    // The pen, sampled 4 x 4 per pixel for clean edges.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const PenPoint centre = penCoordinates(cornerInDesign(x + 0.5), cornerInDesign(y + 0.5));
            if (centre.d < -4.0 || std::abs(centre.c) > 25.0)
                continue;
            Rgb sum;
            double covered = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const PenPoint p =
                        penCoordinates(cornerInDesign(x + (sx + 0.5) / 4.0), cornerInDesign(y + (sy + 0.5) / 4.0));
                    const double r = penRadius(p.d);
                    if (p.d < -1.5 || r <= 0.0 || std::abs(p.c) >= r)
                        continue;
                    sum = sum + penColour(p.d, p.c / r);
                    covered += 1.0;
                }
            }
            if (covered == 0)
                continue;
            const double alpha = covered / 16.0;
            const Rgb colour = sum * (1.0 / covered) * (0.55 + 0.45 * illumination(x, y));
            photo.r.at(x, y) = photo.r.at(x, y) * (1 - alpha) + colour.r * alpha;
            photo.g.at(x, y) = photo.g.at(x, y) * (1 - alpha) + colour.g * alpha;
            photo.b.at(x, y) = photo.b.at(x, y) * (1 - alpha) + colour.b * alpha;
        }
    }

    // A lamp a little warmer than daylight, then sensor noise: mostly in
    // brightness, a little in colour.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double luma = 2.1 * noise.gaussian();
            photo.r.at(x, y) = photo.r.at(x, y) * 1.015 + luma + 0.9 * noise.gaussian();
            photo.g.at(x, y) = photo.g.at(x, y) * 0.995 + luma + 0.6 * noise.gaussian();
            photo.b.at(x, y) = photo.b.at(x, y) * 0.975 + luma + 1.1 * noise.gaussian();
        }
    }
    return photo;
}

std::uint8_t toByte(double value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

bool writeJpeg(const Picture &photo, const char *path)
{
    std::FILE *file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    for (int i = 1; i < 3; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    cinfo.density_unit = 1;
    cinfo.X_density = static_cast<UINT16>(96 * scale);
    cinfo.Y_density = static_cast<UINT16>(96 * scale);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(3 * x)] = toByte(photo.r.at(x, y));
            row[static_cast<std::size_t>(3 * x + 1)] = toByte(photo.g.at(x, y));
            row[static_cast<std::size_t>(3 * x + 2)] = toByte(photo.b.at(x, y));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--scale") == 0) {
        scale = std::atoi(argv[2]);
        if (scale < 1 || scale > 4) {
            std::fprintf(stderr, "splashmaker: the scale is 1 to 4\n");
            return 2;
        }
        width = designWidth * scale;
        height = designHeight * scale;
        argv += 2;
        argc -= 2;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: splashmaker [--scale <n>] <output.jpg> [digit font file]\n");
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const QString fontFile = argc == 3
        ? QString::fromLocal8Bit(argv[2])
        : QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf");
    const int font = QFontDatabase::addApplicationFont(fontFile);
    if (font < 0) {
        std::fprintf(stderr, "splashmaker: cannot load the font %s\n", qPrintable(fontFile));
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);

    const Picture photo = paintPhotograph(family);
    return writeJpeg(photo, argv[1]) ? 0 : 1;
}
