#pragma once

#include "ZipPackage.h"
#include "platform/Result.h"

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace office {

// The workbook part of a package with its relationships and the package's content
// types: the list of sheets and where their parts are, the shared parts, the views.
class XlsxBook {
public:
    Result<> load(const ZipPackage& package);

    int sheetCount() const { return int(m_sheets.size()); }
    QString sheetName(int index) const { return m_sheets[size_t(index)].name; }
    QString sheetPart(int index) const { return m_sheets[size_t(index)].part; }
    // The sheet's position, the name compared as Excel does, ignoring case; -1 when none.
    int sheetIndex(const QString& name) const;
    bool date1904() const;
    int activeSheet() const;

    // The part of a shared part (styles, shared strings), added to the workbook when missing.
    QString sharedPart(const char* kind, const ZipPackage& package);
    QString existingPart(const char* kind) const;
    // Adds a sheet after the others and returns its part's name.
    QString addSheet(const QString& name, const ZipPackage& package);
    void renameSheet(int index, const QString& name);
    void setActiveSheet(int index);
    // The cells changed: Excel recalculates on opening and rebuilds its calculation chain.
    void recalculateOnLoad(ZipPackage& package);

    // Stores the parts that changed in the package.
    void save(ZipPackage& package) const;

private:
    struct Sheet {
        QString name;
        QString part;
        pugi::xml_node node;
    };

    pugi::xml_node root() const { return m_workbook.child("workbook"); }
    pugi::xml_node relationOfType(const char* kind) const;
    QString addRelation(const char* kind, const QString& part);
    void addContentType(const QString& part, const char* kind);
    void removeRelatedPart(const char* kind, ZipPackage& package);

    QString m_workbookPart;
    QString m_relationsPart;
    pugi::xml_document m_workbook;
    pugi::xml_document m_relations;
    pugi::xml_document m_contentTypes;
    std::vector<Sheet> m_sheets;
    bool m_modified = false;
};

} // namespace office
