#pragma once

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The files of one folder, as a Windows listing shows them: names compared
// without regard to case, hidden files left out, in order of name.
class LlistatCarpeta {
public:
    explicit LlistatCarpeta(const QString& carpeta);

    const QString& carpeta() const { return carpeta_; }
    // The file of that name in any case; nullptr when there is none.
    const QFileInfo* troba(const QString& nom) const;
    // The names that match a pattern of "*" and "?".
    QStringList coincidents(const QString& patro) const;
    // A file that has just been written into the folder.
    void anota(const QString& nom);

private:
    QString carpeta_;
    QList<QFileInfo> fitxers_;
    QHash<QString, qsizetype> perNom_;
};

// The file of that name in the folder, in whichever case it is there; the
// name as given when the folder has none.
QString CamiSenseCas(const QString& carpeta, const QString& nom);
