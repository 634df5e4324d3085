#pragma once

#include <cstddef>

namespace assignment::detail {

// Scratch memory for the solver's own copy of a matrix. It grows without zero-filling (every cell is
// written before it is read) and keeps its contents only until the next grow. On Linux a large block
// is mapped with transparent huge pages advised: the first touch of fresh memory, which would
// otherwise cost more than a whole warm solve, then faults in one page per 2 MB.
class WorkBuffer final
{
public:
    WorkBuffer() = default;
    WorkBuffer(const WorkBuffer &) = delete;
    WorkBuffer &operator=(const WorkBuffer &) = delete;
    WorkBuffer(WorkBuffer &&other) noexcept;
    WorkBuffer &operator=(WorkBuffer &&other) noexcept;
    ~WorkBuffer();

    // At least count values of T, their contents unspecified.
    template <typename T>
    T *reserve(std::size_t count)
    {
        return static_cast<T *>(reserveBytes(count * sizeof(T)));
    }

    template <typename T>
    T *data() const
    {
        return static_cast<T *>(m_data);
    }

private:
    void *reserveBytes(std::size_t bytes);
    void release() noexcept;

    void *m_data = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_mappedBytes = 0;
};

} // namespace assignment::detail
