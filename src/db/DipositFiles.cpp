#include "DipositFiles.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr std::size_t PaginaGran = std::size_t(2) << 20;
constexpr std::size_t PrimerBloc = std::size_t(16) << 10;
// Blocks double up to this size: few enough system calls for a million rows,
// little left unused after the last row.
constexpr std::size_t BlocMaxim = std::size_t(32) << 20;
constexpr std::size_t Alineacio = alignof(std::max_align_t);

std::size_t arrodoneix(std::size_t n, std::size_t a)
{
    return (n + a - 1) / a * a;
}

// A mapping of `mida` bytes (a multiple of the huge page) starting on a huge
// page boundary, so that the kernel can back all of it with huge pages.
std::byte* mapaAlineat(std::size_t mida)
{
    void* p = mmap(nullptr, mida + PaginaGran, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    auto* inici = static_cast<std::byte*>(p);
    auto* alineat = reinterpret_cast<std::byte*>(
        arrodoneix(reinterpret_cast<std::uintptr_t>(inici), PaginaGran));
    const std::size_t davant = std::size_t(alineat - inici);
    if (davant) munmap(inici, davant);
    munmap(alineat + mida, PaginaGran - davant);
    // Only a hint: without huge pages the block is ordinary memory.
    madvise(alineat, mida, MADV_HUGEPAGE);
    return alineat;
}

} // namespace

DipositFiles& DipositFiles::operator=(DipositFiles&& o) noexcept
{
    if (this != &o) {
        allibera();
        blocs_ = std::exchange(o.blocs_, {});
        lliure_ = std::exchange(o.lliure_, nullptr);
        resta_ = std::exchange(o.resta_, 0);
    }
    return *this;
}

DipositFiles::~DipositFiles()
{
    allibera();
}

void DipositFiles::allibera() noexcept
{
    for (const Bloc& b : blocs_) {
        if (b.mapat)
            munmap(b.inici, b.mida);
        else
            std::free(b.inici);
    }
    blocs_.clear();
    lliure_ = nullptr;
    resta_ = 0;
}

void* DipositFiles::reserva(std::size_t mida)
{
    mida = arrodoneix(mida, Alineacio);
    if (mida > resta_) nouBloc(mida);
    void* p = lliure_;
    lliure_ += mida;
    resta_ -= mida;
    return p;
}

void DipositFiles::nouBloc(std::size_t minim)
{
    std::size_t mida = blocs_.empty() ? PrimerBloc : std::min(blocs_.back().mida * 2, BlocMaxim);
    if (mida < minim) mida = minim;
    blocs_.reserve(blocs_.size() + 1); // so that a block once had is never lost
    Bloc b{nullptr, mida, mida >= PaginaGran};
    if (b.mapat) {
        b.mida = arrodoneix(mida, PaginaGran);
        b.inici = mapaAlineat(b.mida);
    } else {
        b.inici = static_cast<std::byte*>(std::malloc(mida));
        if (!b.inici) throw std::bad_alloc();
    }
    blocs_.push_back(b);
    lliure_ = b.inici;
    resta_ = b.mida;
}
