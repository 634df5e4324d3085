#pragma once

#include <cstddef>

namespace assignment {

// A row-major matrix where it lies: element (i, j) at data[i * rowStride + j]. A row stride above the
// column count lets a view cover a block of a wider matrix. A view owns nothing; the solver reads it
// only while it solves.
template <typename T>
struct MatrixView
{
    const T *data = nullptr;
    int rows = 0;
    int cols = 0;
    std::ptrdiff_t rowStride = 0;

    MatrixView() = default;
    MatrixView(const T *first, int rowCount, int colCount)
        : MatrixView(first, rowCount, colCount, colCount)
    {
    }
    MatrixView(const T *first, int rowCount, int colCount, std::ptrdiff_t stride)
        : data(first)
        , rows(rowCount)
        , cols(colCount)
        , rowStride(stride)
    {
    }

    const T *row(int i) const { return data + static_cast<std::ptrdiff_t>(i) * rowStride; }
};

} // namespace assignment
