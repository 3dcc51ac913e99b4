#include "EditorFals.h"

#include "app/Finestres.h"

#include <QMetaProperty>

QHash<QString, QList<QVariantMap>> EditorFals::obertures;
std::function<void(EditorFals&)> EditorFals::pas;

int EditorFals::exec()
{
    QVariantMap membres;
    const QMetaObject* meta = metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        membres.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(this));
    obertures[objectName()].append(membres);
    if (pas) pas(*this);
    return Accepted;
}

void EditorFals::registra(const QStringList& noms)
{
    for (const QString& nom : noms)
        Finestres::registra(nom, [](Sessio&, QWidget* pare) { return new EditorFals(pare); });
}
