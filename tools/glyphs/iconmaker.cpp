// Draws the program icon at a size too large for a hand-made map, as a text map
// for glyphmaker: the 4 x 4 cost table of icon.txt with one chosen cell in every
// row and every column, its lines, discs and shadow drawn for the size rather
// than enlarged, in the same 16 colours.
//
// Usage: iconmaker <size> <map>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The chosen column of each row, as in icon.txt.
constexpr int chosenColumn[4] = {1, 3, 0, 2};

std::vector<std::string> draw(int size)
{
    const double unit = size / 32.0; // one pixel of the 32-pixel icon
    const int line = std::max(1, static_cast<int>(std::lround(size / 64.0)));
    const int shadow = static_cast<int>(std::lround(2 * unit));
    const int cell = (size - 2 - shadow - 5 * line) / 4;
    const int table = 4 * cell + 5 * line;
    const int left = std::max(1, (size - shadow - table) / 2);
    const int top = left;

    std::vector<std::string> map(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
    const auto fill = [&](int x0, int y0, int w, int h, char c) {
        for (int y = std::max(0, y0); y < std::min(size, y0 + h); ++y) {
            for (int x = std::max(0, x0); x < std::min(size, x0 + w); ++x)
                map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
        }
    };

    fill(left + shadow, top + shadow, table, table, 'g');
    fill(left, top, table, table, 'k');
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x0 = left + line + column * (cell + line);
            const int y0 = top + line + row * (cell + line);
            const bool chosen = chosenColumn[row] == column;
            fill(x0, y0, cell, cell, chosen ? 'y' : 'w');
            if (!chosen)
                continue;
            // A red disc lit from the upper left: a white gleam above its centre, maroon shade on its lower right
            // where the size leaves room for it.
            const double centre = cell / 2.0;
            const double radius = cell * 0.42;
            const bool shaded = size >= 96;
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const double dx = x + 0.5 - centre;
                    const double dy = y + 0.5 - centre;
                    if (std::hypot(dx, dy) > radius)
                        continue;
                    char c = 'r';
                    if (std::hypot(dx + 0.3 * radius, dy + 0.3 * radius) < 0.2 * radius)
                        c = 'w';
                    else if (shaded && std::hypot(dx + 0.25 * radius, dy + 0.25 * radius) > 1.12 * radius)
                        c = 'm';
                    map[static_cast<std::size_t>(y0 + y)][static_cast<std::size_t>(x0 + x)] = c;
                }
            }
        }
    }
    return map;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: iconmaker <size> <map>\n";
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 40 || size > 256) {
        std::cerr << "iconmaker: the size is 40 to 256 pixels\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << "# Program icon at " << size << " x " << size << ", drawn by iconmaker.\n"
        << "output icon-" << size << ".bmp\n"
        << ". silver\nk black\nw white\ny yellow\nr red\nm maroon\ng grey\npixels\n";
    for (const std::string &row : draw(size))
        out << row << "\n";
    out.close();
    if (!out) {
        std::cerr << "iconmaker: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
