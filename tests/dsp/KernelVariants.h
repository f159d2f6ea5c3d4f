// Every variant of a kernel family that this build compiled and this CPU runs, for the tests that
// hold each one to the scalar code bit for bit.
#pragma once

#include "simd/Dispatched.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace vorl::test
{
namespace detail
{
template <class Kernel, class... Archs, class Check>
void forEachVariantIn(xsimd::arch_list<Archs...>, Check& check)
{
    const auto runOne = [&check](auto variant)
    {
        using Arch = typename decltype(variant)::Target;
        if (!simd::runsHere(Arch{}))
            return;
        SCOPED_TRACE(Arch::name());
        check(variant);
    };
    (runOne(simd::On<Kernel, Archs>{}), ...);
}
} // namespace detail

// Calls check(variant) for each of Kernel's targets that this CPU runs (the baseline always does),
// variant being the family on that target (simd::On), under a trace that names the target. A
// wider target the CPU lacks is left out: its code would fault.
template <class Kernel, class Check> void forEachVariant(Check check)
{
    detail::forEachVariantIn<Kernel>(typename Kernel::Targets{}, check);
}

// The same bits in n values, as a test wants of every variant.
template <class T> bool sameBits(const T* a, const T* b, std::size_t n)
{
    return std::memcmp(a, b, n * sizeof(T)) == 0;
}
} // namespace vorl::test
