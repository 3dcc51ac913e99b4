#pragma once

#include <QString>
#include <optional>

// The workstation's keyring, where the database server's password is kept
// instead of the settings. Tests replace it.
class Clauer {
public:
    virtual ~Clauer() = default;
    // nullopt when there is no such secret or no keyring to ask.
    virtual std::optional<QString> llegeix(const QString& clau) = 0;
    // False when the keyring could not keep it.
    virtual bool desa(const QString& clau, const QString& secret) = 0;
    virtual void esborra(const QString& clau) = 0;
};

// The desktop's keyring (Secret Service or KWallet) through QtKeychain, under
// one service name. Never falls back to a plain-text store.
class ClauerSistema : public Clauer {
public:
    explicit ClauerSistema(QString servei)
        : servei_(std::move(servei))
    {
    }
    std::optional<QString> llegeix(const QString& clau) override;
    bool desa(const QString& clau, const QString& secret) override;
    void esborra(const QString& clau) override;

private:
    QString servei_;
};

// The program's keyring, for windows opened outside the start-up.
Clauer& ClauerDelPrograma();
