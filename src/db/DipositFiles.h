#pragma once

#include <cstddef>
#include <vector>

// Memory for the rows of a row set, handed out in order from blocks that grow
// with the rows and are given back all at once with the depot. Loading a large
// result then asks the system once per block instead of once per row, and
// large blocks come in huge pages: touching fresh memory for the first time is
// most of what holding a large result costs, and a huge page pays that once
// for 2 MiB instead of once for every 4 KiB.
// What a row gives back before the depot goes is not reused.
class DipositFiles {
public:
    DipositFiles() = default;
    DipositFiles& operator=(DipositFiles&& o) noexcept;
    ~DipositFiles();

    // `mida` bytes aligned for any object, valid while the depot lives.
    void* reserva(std::size_t mida);

private:
    struct Bloc {
        std::byte* inici;
        std::size_t mida;
        bool mapat; // from the system in huge pages, not from the heap
    };
    void nouBloc(std::size_t minim);
    void allibera() noexcept;

    std::vector<Bloc> blocs_;
    std::byte* lliure_ = nullptr;
    std::size_t resta_ = 0;
};
