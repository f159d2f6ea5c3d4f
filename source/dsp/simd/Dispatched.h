#pragma once

// A kernel family on the widest of its targets that this CPU runs, in xsimd's dispatch shape: the
// family is a functor with `template <class Arch> R operator()(Arch, Args...) const`, listing its
// targets (widest first, the baseline last) as `Targets`. Each target's operator() is compiled in
// that target's own file of kernels; the family's header declares them extern, so no file built
// for the baseline instantiates a wider one.
#include "simd/CpuFeatures.h"

namespace vorl::simd
{
template <class Kernel> class Dispatched
{
public:
    // Asks the CPU once; kept at file scope, it is asked when the program starts and never on the
    // audio thread. Until a static initialiser has run (a call from another file's), chosen is
    // still zero and the baseline runs.
    Dispatched() noexcept : chosen(widestRunning(typename Kernel::Targets{})) {}

    template <class... Args> decltype(auto) operator()(Args&&... args) const noexcept
    {
        return call(typename Kernel::Targets{}, static_cast<Args&&>(args)...);
    }

    // The chosen target's name ("avx2", "arm64+neon" ...), for tests and benchmarks.
    const char* name() const noexcept { return nameOf(typename Kernel::Targets{}); }

private:
    unsigned chosen;

    template <class Arch, class... Rest>
    static unsigned widestRunning(xsimd::arch_list<Arch, Rest...>) noexcept
    {
        if constexpr (sizeof...(Rest) == 0)
            return Arch::version();
        else
            return runsHere(Arch{}) ? Arch::version() : widestRunning(xsimd::arch_list<Rest...>{});
    }

    template <class Arch, class... Rest, class... Args>
    decltype(auto) call(xsimd::arch_list<Arch, Rest...>, Args&&... args) const noexcept
    {
        if constexpr (sizeof...(Rest) == 0)
            return Kernel{}(Arch{}, static_cast<Args&&>(args)...);
        else
        {
            if (chosen == Arch::version())
                return Kernel{}(Arch{}, static_cast<Args&&>(args)...);
            return call(xsimd::arch_list<Rest...>{}, static_cast<Args&&>(args)...);
        }
    }

    template <class Arch, class... Rest> const char* nameOf(xsimd::arch_list<Arch, Rest...>) const noexcept
    {
        if constexpr (sizeof...(Rest) == 0)
            return Arch::name();
        else
            return chosen == Arch::version() ? Arch::name() : nameOf(xsimd::arch_list<Rest...>{});
    }
};

// A kernel family on one given target, as a callable like Dispatched and, through asFunction, as
// a plain function: for tests, which run every variant.
template <class Kernel, class Arch> struct On
{
    using Target = Arch;

    template <class... Args> decltype(auto) operator()(Args&&... args) const noexcept
    {
        return Kernel{}(Arch{}, static_cast<Args&&>(args)...);
    }

    template <class... Args> static decltype(auto) call(Args... args) noexcept
    {
        return Kernel{}(Arch{}, args...);
    }
};

// The variant as a function of type Function (a pointer to function), its arguments taken from it.
template <class Function, class Kernel, class Arch> constexpr Function asFunction(On<Kernel, Arch>) noexcept
{
    return &On<Kernel, Arch>::template call;
}
} // namespace vorl::simd
