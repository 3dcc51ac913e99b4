#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <variant>

// Why a piece of work was not done: the database engine's own code and text
// when the engine refused it, or the program's own text (and no code) when a
// rule of ours did. Logic code hands it back and never shows it: the window
// that asked for the work decides what the user sees.
class Failure {
public:
    Failure() = default;
    explicit Failure(QString text, QString code = {})
        : code_(std::move(code))
        , text_(std::move(text))
    {
    }

    // The engine's native code ("19" on SQLite, the SQLSTATE "23505" on
    // PostgreSQL); empty when the refusal is the program's own.
    const QString& code() const { return code_; }
    const QString& text() const { return text_; }
    // As the windows show it: the code, a blank, the text.
    QString message() const { return code_.isEmpty() ? text_ : code_ + ' ' + text_; }

    // A check that refuses several things at once: each refusal on a line of
    // its own, in the order the checks ran, each told on its own; `field`, the
    // field the first of them is about, whose box the window gives the focus.
    static Failure refusos(const QStringList& texts, QString field = {})
    {
        Failure f(texts.join('\n'));
        f.field_ = std::move(field);
        return f;
    }
    QStringList linies() const { return text_.split('\n'); }
    // The field a refusal is about; empty for none.
    const QString& field() const { return field_; }
    bool operator==(const Failure&) const = default;

private:
    QString code_;
    QString text_;
    QString field_;
};

// The refusals of a check, in the order it makes them, each with the field it
// is about: the failure holds them all and the field of the first.
class Refusals {
public:
    void add(const QString& text, const QString& field)
    {
        if (texts_.isEmpty()) field_ = field;
        texts_ << text;
    }
    bool isEmpty() const { return texts_.isEmpty(); }
    Failure failure() const { return Failure::refusos(texts_, field_); }

private:
    QStringList texts_;
    QString field_;
};

// The outcome of work that hands back a value: the value, or the failure
// that kept it from being made. Result<> hands back nothing.
template <class T = void> class [[nodiscard]] Result {
public:
    Result(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Failure failure)
        : state_(std::in_place_index<1>, std::move(failure))
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    // Only for a result that is not ok().
    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// The outcome of work that hands nothing back: done, or the failure.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure)
        : failure_(std::move(failure))
    {
    }

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }
    // Only for a result that is not ok().
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};
