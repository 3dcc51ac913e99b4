#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// What a piece of work tells the user besides its outcome, in the order it
// happened: a document that already existed, a merge that failed while the
// work went on. Logic collects them and never shows them; the window that
// asked shows them all once the work returns (Dialegs::mostra), each with the
// icon of its kind.
struct Notice {
    enum class Kind {
        Information,
        Error,
        Warning, // the exclamation mark
        Plain,   // no icon
    };
    Kind kind = Kind::Information;
    QString text;

    bool operator==(const Notice&) const = default;
};
using Notices = QList<Notice>;

// A yes-or-no question that logic needs answered before it goes on ("the
// document exists: replace it?"). Logic never asks it itself: it takes an
// Asks from the window, which shows the question (Dialegs::asks) or, in a
// test, answers it from a script.
struct Question {
    enum class Icon { Question, Error, Warning, Information, Plain };

    Question(QString text, Icon icon = Icon::Question, bool defaultNo = false, QString title = {})
        : text(std::move(text))
        , icon(icon)
        , defaultNo(defaultNo)
        , title(std::move(title))
    {
    }

    QString text;
    Icon icon;
    bool defaultNo; // "No" is the button Enter presses
    QString title;  // empty: the program's title

    bool operator==(const Question&) const = default;
};
// True when the user answers yes.
using Asks = std::function<bool(const Question&)>;

// A notice that must be told at once, in its place among the work's other
// effects (a package emptied and deleted while the others are unpacked), where
// a list shown afterwards would put it out of order. Dialegs convert to one.
using Avisa = std::function<void(const Notice&)>;

// A password that logic needs typed (a login it is about to open): the text
// names whose; nullopt when the person cancels. The window shows an input box
// that hides what is typed (Dialegs::contrasenyes).
using DemanaContrasenya = std::function<std::optional<QString>(const QString& text)>;
