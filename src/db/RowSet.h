#pragma once

#include "db/Criteri.h"
#include "db/Esquema.h"
#include "platform/Result.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class Connexio;

namespace rowset_detail {
class Fila;
struct Magatzem;
} // namespace rowset_detail

struct CampInfo {
    QString nom; // canonical spelling
    TipusCamp tipus = TipusCamp::Text;
    int mida = 0;  // defined size of a text column, 0 when unknown
    QString taula; // base table, empty for computed columns
};

// The rows of one query, held on the client as ADO's client cursors held them:
// navigation, bookmarks, filters, finds, sorting and clones work on the rows in
// memory; add, update and delete write to the base table, finding the row by
// its key and by the original values of the fields they change, so that a row
// changed meanwhile by another user is never overwritten.
class RowSet : public QObject {
    Q_OBJECT
public:
    enum class Mode { Cap, Editant, Afegint };
    enum class Motiu { Moviment, Requery, Afegit, Esborrat, Cancellat };
    using Marcador = const void*;

    // A row as finds and predicates see it.
    class Registre {
    public:
        QVariant valor(const QString& camp) const;
        QVariant valor(int i) const;

    private:
        friend class RowSet;
        Registre(const RowSet* rs, const rowset_detail::Fila* f)
            : rs_(rs)
            , f_(f)
        {
        }
        const RowSet* rs_;
        const rowset_detail::Fila* f_;
    };
    using Predicat = std::function<bool(const Registre&)>;
    enum class Coincidencia { Comenca, Conte, Igual };

    RowSet(Connexio& connexio, QString sql, QVariantList valors = {}, QObject* parent = nullptr);
    ~RowSet() override;

    // The query was typed by a user or stored in a definition: it runs only
    // as exactly one statement, as the engine itself splits the text.
    void setSentenciaExterna();
    // Runs the query. False when it fails; error() says why.
    [[nodiscard]] bool obre();
    [[nodiscard]] bool requery();
    // Runs the query again with other values for its parameters: a detail's
    // rows for another parent row, in the same row set and its clones.
    [[nodiscard]] bool requery(const QVariantList& valors);
    // Runs another statement of the same table in this row set and its
    // clones: the lines of a header in another order, the headers of
    // another view. Whatever shows the rows keeps showing them.
    [[nodiscard]] bool requery(const QString& sql, const QVariantList& valors);
    // Lets every row go, as a statement that returned none: rows that could
    // not be read again for another parent belong to the one before.
    void buida();
    [[nodiscard]] bool resincronitza(); // reads the current row again from the database
    bool obert() const;
    const Failure& failure() const { return failure_; }
    QString error() const { return failure_.message(); }
    // What a save that meets a row changed or deleted by another user says.
    static QString errorConflicte();
    Connexio& connexio() const { return connexio_; }
    const QString& sql() const;

    // Structure.
    int nombreCamps() const;
    const CampInfo& camp(int i) const;
    int indexCamp(const QString& nom) const; // -1 when missing; ignores case
    QString taulaBase() const;
    QStringList clau() const;
    void setTaulaBase(const QString& taula, const QStringList& clau = {});

    // Navigation.
    bool bof() const { return pos_ < 0 || vista_.empty(); }
    bool eof() const { return pos_ >= int(vista_.size()) || vista_.empty(); }
    bool teFila() const { return !bof() && !eof(); }
    int recordCount() const { return int(vista_.size()); }
    int posicio() const { return pos_; } // 0-based
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool move(int n);
    bool setPosicio(int i);
    Marcador bookmark() const;
    // The bookmark of a row of the view, without moving; nullptr outside it.
    Marcador bookmarkA(int fila) const;
    bool setBookmark(Marcador m);

    // A value of any row of the view, without moving (grids read this way).
    QVariant valorA(int fila, int camp) const;

    // Values of the current row.
    QVariant valor(int i) const;
    QVariant valor(const QString& camp) const;
    QVariant valorOriginal(const QString& camp) const;
    QVariant valorOriginal(int i) const;
    [[nodiscard]] bool setValor(const QString& camp, const QVariant& v);
    [[nodiscard]] bool setValor(int i, const QVariant& v);
    // Several fields of the current row, in order; stops at the first that
    // cannot take its value (a missing field, no current row), the ones
    // before it set.
    Result<> setValors(const QList<QPair<QString, QVariant>>& valors);
    bool canviat(const QString& camp) const;
    Mode mode() const { return mode_; }

    // Filters, sorting and finds.
    [[nodiscard]] bool setFiltre(const QString& criteri);
    void setFiltre(const QList<QPair<QString, QVariant>>& iguals);
    void treuFiltre();
    bool filtrat() const { return bool(filtre_); }
    // "Camp [ASC|DESC], ..."; empty keeps query order.
    [[nodiscard]] bool ordena(const QString& ordre);
    QString ordre() const { return ordre_; }
    // From the current row (included) forward or backward. Not found: EOF/BOF.
    bool cerca(const Predicat& p, bool endavant = true, bool saltaActual = false);
    bool cerca(const QString& criteri, bool endavant = true, bool saltaActual = false);
    static Predicat coincideix(const QString& camp, const QString& text, Coincidencia c);

    // A second cursor over the same rows: rows added or deleted through either
    // are seen by both.
    std::unique_ptr<RowSet> clona(QObject* parent = nullptr) const;

    // Editing.
    [[nodiscard]] bool addNew();
    // The values a row added now starts with: each field's default.
    QVariantList valorsNous() const;
    [[nodiscard]] bool update();
    void cancelUpdate();
    void cancelBatch();
    [[nodiscard]] bool esborra();

    // The edit of the current row as it stands, to be put back when the
    // transaction that saved it is rolled back: the row set took the row for
    // saved, the database did not keep it.
    struct Edicio {
        Marcador fila = nullptr;
        Mode mode = Mode::Cap;
        QVariantList valors;
        QVariantList originals;
    };
    Edicio edicio() const;
    // The row's values, what it was read with and the edit mode as they were,
    // standing on the row again; nothing when the row is no longer shown. A
    // row that was being added is being added again.
    void restaura(const Edicio& e);

signals:
    void mogut(RowSet::Motiu motiu);

private:
    using Fila = rowset_detail::Fila;
    using Magatzem = rowset_detail::Magatzem;
    friend struct rowset_detail::Magatzem;
    RowSet(Connexio& c, std::shared_ptr<Magatzem> store, QObject* parent);

    Fila* actual() const;
    void refaVista(bool keepPosition);
    bool passaFiltre(const Fila* f) const;
    bool acabaEdicio();
    // The row's key as a condition on its original values; false when the
    // key is not among the fields, so the row cannot be found again.
    bool perClau(const Fila* f, QStringList& where, QVariantList& args);
    // The row's base-table fields as the database holds them now (the others
    // Null), found by its key and locked for the transaction when `bloqueja`;
    // false with the conflict error when the row is gone.
    bool valorsActuals(const Fila* f, QVariantList& valors, bool bloqueja);
    bool esborraDesada(Fila* f);
    bool inserta(Fila* f);
    bool actualitza(Fila* f);
    bool comprovaMides(const Fila* f);
    bool falla(Failure why);
    bool falla(const QString& why) { return falla(Failure(why)); }
    void filaAfegida(Fila* f);
    void filaTreta(Fila* f);
    void avisa(Motiu m) { emit mogut(m); }

    Connexio& connexio_;
    Failure failure_;
    std::shared_ptr<Magatzem> store_;
    std::vector<Fila*> vista_;
    int pos_ = -1;
    Mode mode_ = Mode::Cap;
    std::shared_ptr<const Criteri> filtre_;
    QString ordre_;
};
