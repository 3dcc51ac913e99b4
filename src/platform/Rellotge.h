#pragma once

#include <QDate>
#include <QDateTime>

// Today's date and the time. Settlement statuses depend on today, so tests set it.
class Rellotge {
public:
    virtual ~Rellotge() = default;
    virtual QDateTime ara() const = 0;
    QDate avui() const { return ara().date(); }
};

class RellotgeSistema : public Rellotge {
public:
    QDateTime ara() const override { return QDateTime::currentDateTime(); }
};

class RellotgeFix : public Rellotge {
public:
    explicit RellotgeFix(QDateTime moment)
        : moment_(std::move(moment))
    {
    }
    QDateTime ara() const override { return moment_; }
    void fixa(const QDateTime& moment) { moment_ = moment; }

private:
    QDateTime moment_;
};
