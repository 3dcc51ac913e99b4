#pragma once

#include <QList>
#include <QString>

// What a piece of work tells the user besides its outcome, in the order it
// happened: a document that already existed, a merge that failed while the
// work went on. Logic collects them and never shows them; the window that
// asked shows them all once the work returns (Dialegs::mostra).
struct Notice {
    enum class Kind { Information, Error };
    Kind kind = Kind::Information;
    QString text;

    bool operator==(const Notice&) const = default;
};
using Notices = QList<Notice>;
