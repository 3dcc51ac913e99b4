#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

// Small files with a chosen time, as a delivery leaves them.
inline void Escriu(const QString& cami, const QByteArray& bytes, const QDateTime& quan = {})
{
    QDir().mkpath(QFileInfo(cami).path());
    QFile f(cami);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(cami));
    f.write(bytes);
    f.flush();
    if (quan.isValid()) f.setFileTime(quan, QFileDevice::FileModificationTime);
}

inline QByteArray Llegeix(const QString& cami)
{
    QFile f(cami);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a folder holds, hidden files and folders included, by name.
inline QStringList Contingut(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

inline QDateTime Moment(int dia)
{
    return QDateTime(QDate(2024, 1, dia), QTime(12, 0));
}
