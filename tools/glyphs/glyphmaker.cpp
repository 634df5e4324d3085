// Turns the text pixel maps beside it into 16-colour Windows bitmaps.
//
// A map is a header of lines "output <path>", "disabled", "scale <n>" and
// "<char> <colour>", then a line "pixels" and one text row per pixel row, top
// row first. "disabled" appends a grey-and-white copy of the picture on its
// right, as buttons with two glyphs expect. "scale 2" says the map draws a
// picture at twice its designed size, for screens at 200 %; its disabled copy is
// embossed by as many pixels. Lines starting with '#' are comments.
//
// Usage: glyphmaker <output folder> <map>...

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Colour
{
    const char *name;
    std::uint8_t r, g, b;
};

// The standard 16-colour palette in its usual order.
constexpr std::array<Colour, 16> palette{{
    {"black", 0x00, 0x00, 0x00},
    {"maroon", 0x80, 0x00, 0x00},
    {"green", 0x00, 0x80, 0x00},
    {"olive", 0x80, 0x80, 0x00},
    {"navy", 0x00, 0x00, 0x80},
    {"purple", 0x80, 0x00, 0x80},
    {"teal", 0x00, 0x80, 0x80},
    {"silver", 0xC0, 0xC0, 0xC0},
    {"grey", 0x80, 0x80, 0x80},
    {"red", 0xFF, 0x00, 0x00},
    {"lime", 0x00, 0xFF, 0x00},
    {"yellow", 0xFF, 0xFF, 0x00},
    {"blue", 0x00, 0x00, 0xFF},
    {"fuchsia", 0xFF, 0x00, 0xFF},
    {"aqua", 0x00, 0xFF, 0xFF},
    {"white", 0xFF, 0xFF, 0xFF},
}};

constexpr int greyIndex = 8;
constexpr int whiteIndex = 15;

struct Picture
{
    std::string output;
    bool disabledCopy = false;
    int scale = 1;
    int width = 0;
    int height = 0;
    std::vector<int> pixels; // palette indices, top row first

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    int background() const { return at(0, height - 1); }
};

[[noreturn]] void fail(const std::string &file, int line, const std::string &what)
{
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

int colourIndex(const std::string &name)
{
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (name == palette[i].name)
            return static_cast<int>(i);
    }
    return -1;
}

Picture readMap(const std::string &file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file + ": cannot open");

    Picture picture;
    std::map<char, int> legend;
    bool inPixels = false;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (inPixels) {
            if (text.empty())
                continue;
            if (picture.width == 0)
                picture.width = static_cast<int>(text.size());
            if (static_cast<int>(text.size()) != picture.width)
                fail(file, line,
                     "row is " + std::to_string(text.size()) + " pixels wide, expected "
                         + std::to_string(picture.width));
            for (char c : text) {
                const auto found = legend.find(c);
                if (found == legend.end())
                    fail(file, line, std::string("character '") + c + "' is not in the legend");
                picture.pixels.push_back(found->second);
            }
            ++picture.height;
            continue;
        }
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream words(text);
        std::string first, second;
        words >> first >> second;
        if (first == "pixels") {
            inPixels = true;
        } else if (first == "disabled") {
            picture.disabledCopy = true;
        } else if (first == "scale") {
            picture.scale = std::atoi(second.c_str());
            if (picture.scale < 1 || picture.scale > 8)
                fail(file, line, "cannot read the scale '" + second + "'");
        } else if (first == "output") {
            picture.output = second;
        } else if (first.size() == 1) {
            const int index = colourIndex(second);
            if (index < 0)
                fail(file, line, "unknown colour '" + second + "'");
            legend[first[0]] = index;
        } else {
            fail(file, line, "cannot read '" + text + "'");
        }
    }
    if (picture.output.empty())
        fail(file, line, "no output given");
    if (picture.width == 0 || picture.height == 0)
        fail(file, line, "no pixels given");
    return picture;
}

bool isDark(int index)
{
    const Colour &c = palette[static_cast<std::size_t>(index)];
    return 299 * c.r + 587 * c.g + 114 * c.b < 160 * 1000;
}

// The disabled look: the dark parts of the picture in grey, embossed by a white
// copy one designed pixel down and to the right; everything else is background.
// At scale 2 the white fills both pixels of that step, so that the emboss keeps
// its width on the screen and stays joined to strokes that are one pixel thin.
Picture withDisabledCopy(const Picture &normal)
{
    const int w = normal.width;
    const int h = normal.height;
    const int background = normal.background();
    std::vector<int> copy(normal.pixels.size(), background);
    const auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && normal.at(x, y) != background && isDark(normal.at(x, y));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto &pixel = copy[static_cast<std::size_t>(y * w + x)];
            if (dark(x, y))
                pixel = greyIndex;
            else {
                for (int step = 1; step <= normal.scale; ++step) {
                    if (dark(x - step, y - step))
                        pixel = whiteIndex;
                }
            }
        }
    }

    Picture both = normal;
    both.width = 2 * w;
    both.pixels.clear();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            both.pixels.push_back(normal.at(x, y));
        for (int x = 0; x < w; ++x)
            both.pixels.push_back(copy[static_cast<std::size_t>(y * w + x)]);
    }
    return both;
}

void put16(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

std::vector<std::uint8_t> encodeBmp(const Picture &picture)
{
    constexpr std::uint32_t fileHeaderSize = 14;
    constexpr std::uint32_t infoHeaderSize = 40;
    constexpr std::uint32_t paletteSize = 16 * 4;
    const auto rowBytes = static_cast<std::uint32_t>(((picture.width * 4 + 31) / 32) * 4);
    const auto imageSize = rowBytes * static_cast<std::uint32_t>(picture.height);
    const std::uint32_t dataOffset = fileHeaderSize + infoHeaderSize + paletteSize;

    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, dataOffset + imageSize);
    put32(out, 0);
    put32(out, dataOffset);

    put32(out, infoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height)); // positive: bottom row first
    put16(out, 1);                                          // planes
    put16(out, 4);                                          // bits per pixel
    put32(out, 0);                                          // BI_RGB
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);

    for (const Colour &c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }

    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < picture.width; ++x) {
            const auto nibble = static_cast<std::uint8_t>(picture.at(x, y));
            row[static_cast<std::size_t>(x / 2)] |= (x % 2 == 0) ? static_cast<std::uint8_t>(nibble << 4) : nibble;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: glyphmaker <output folder> <map>...\n";
        return 2;
    }
    const std::string outputFolder = argv[1];
    try {
        for (int i = 2; i < argc; ++i) {
            Picture picture = readMap(argv[i]);
            if (picture.disabledCopy)
                picture = withDisabledCopy(picture);
            const std::string path = outputFolder + "/" + picture.output;
            writeFile(path, encodeBmp(picture));
            std::cout << path << ": " << picture.width << " x " << picture.height << "\n";
        }
    } catch (const std::exception &e) {
        std::cerr << "glyphmaker: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
