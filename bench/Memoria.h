#pragma once

// The peak resident memory the process reached since the last call to
// reinicia(), above what it held then, in MiB.
class PicMemoria {
public:
    PicMemoria() { reinicia(); }
    void reinicia();
    double mib() const;

private:
    double base_ = 0;
};
