#pragma once

#include <cstdint>
#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace vorl
{
// Flushes denormal floats to zero for the lifetime of the guard, so decaying filter and delay
// states never hit the slow path: flush-to-zero and denormals-are-zero in x86's MXCSR, the
// flush-to-zero bit (inputs and results) in AArch64's FPCR.
class DenormalGuard
{
public:
#if defined(__SSE__) || defined(_M_X64)
    DenormalGuard() noexcept : saved(_mm_getcsr()) { _mm_setcsr(saved | 0x8040u); }
    ~DenormalGuard() { _mm_setcsr(saved); }

private:
    unsigned int saved;
#elif defined(__aarch64__)
    DenormalGuard() noexcept
    {
        asm volatile("mrs %0, fpcr" : "=r"(saved));
        asm volatile("msr fpcr, %0" : : "r"(saved | kFlushToZero));
    }
    ~DenormalGuard() { asm volatile("msr fpcr, %0" : : "r"(saved)); }

private:
    static constexpr uint64_t kFlushToZero = uint64_t{1} << 24;
    uint64_t saved;
#endif
public:
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;
};
} // namespace vorl
