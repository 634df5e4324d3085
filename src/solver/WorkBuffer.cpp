#include "solver/WorkBuffer.h"

#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>

#include <cstdint>
#endif

namespace assignment::detail {

namespace {

#ifdef __linux__
// The size of a transparent huge page on x86-64 and most arm64 kernels; on others the advice
// still helps or is ignored. Blocks from a 32nd of it up take one: a fresh 4 KB page costs about
// as much to fault in as a whole zeroed huge page.
constexpr std::size_t hugePage = std::size_t(2) << 20;

// Maps bytes (a multiple of hugePage) at a hugePage-aligned address so that every page of the block
// can be a huge one, trimming the slack mapped for the alignment. Null when the system refuses.
void *mapHuge(std::size_t bytes)
{
    const std::size_t mapped = bytes + hugePage;
    void *raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    const std::uintptr_t end = start + mapped;
    if (end > aligned + bytes)
        munmap(reinterpret_cast<void *>(aligned + bytes), end - (aligned + bytes));
    void *block = reinterpret_cast<void *>(aligned);
    madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}
#endif

} // namespace

WorkBuffer::WorkBuffer(WorkBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_capacity(std::exchange(other.m_capacity, 0))
    , m_mappedBytes(std::exchange(other.m_mappedBytes, 0))
{
}

WorkBuffer &WorkBuffer::operator=(WorkBuffer &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
    }
    return *this;
}

WorkBuffer::~WorkBuffer()
{
    release();
}

void *WorkBuffer::reserveBytes(std::size_t bytes)
{
    if (bytes <= m_capacity && m_data)
        return m_data;
    release();
#ifdef __linux__
    if (bytes >= hugePage / 32) {
        const std::size_t rounded = (bytes + hugePage - 1) & ~(hugePage - 1);
        if (void *block = mapHuge(rounded)) {
            m_data = block;
            m_capacity = rounded;
            m_mappedBytes = rounded;
            return m_data;
        }
    }
#endif
    m_data = ::operator new(bytes == 0 ? 1 : bytes);
    m_capacity = bytes;
    return m_data;
}

void WorkBuffer::release() noexcept
{
#ifdef __linux__
    if (m_mappedBytes > 0) {
        munmap(m_data, m_mappedBytes);
        m_data = nullptr;
    }
#endif
    ::operator delete(m_data);
    m_data = nullptr;
    m_capacity = 0;
    m_mappedBytes = 0;
}

} // namespace assignment::detail
