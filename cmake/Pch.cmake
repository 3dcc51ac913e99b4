# Precompiled headers: almost every file includes the same Qt and standard
# headers, and compiling them again in each file was most of the build time.
# Headers are named with their module folder so that a target linking only
# QtCore still finds them; nothing else about the target changes.
# Logic sees no widget header (cmake/Layers.cmake): its targets take the set
# without them.
set(DOVREL_PCH_LOGIC_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
  <QtCore/QList> <QtCore/QHash> <QtCore/QMap> <QtCore/QDate> <QtCore/QDateTime>
  <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QRegularExpression>
  <QtCore/QTimer> <QtCore/QLocale>
  <QtSql/QSqlQuery> <QtSql/QSqlRecord> <QtSql/QSqlError> <QtSql/QSqlDatabase>
  <algorithm> <functional> <memory> <optional> <vector>)
set(DOVREL_PCH_HEADERS ${DOVREL_PCH_LOGIC_HEADERS}
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLineEdit> <QtWidgets/QLabel>
  <QtWidgets/QPushButton> <QtWidgets/QComboBox> <QtWidgets/QTableView>
  <QtWidgets/QCheckBox> <QtWidgets/QPlainTextEdit> <QtWidgets/QBoxLayout>
  <QtWidgets/QGridLayout> <QtWidgets/QApplication>)

# The headers are compiled once, by a host target, and every other target
# reuses them.
# GCC takes a precompiled header only where every macro defined when it was
# built is defined alike, so the hosts link Qt Core alone (whose definitions
# every target has) and reach the other modules' headers by include path.
function(dovrel_pch_host name)
  cmake_parse_arguments(H "" "" "MODULES;DEFINES;HEADERS" ${ARGN})
  add_library(${name} STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pch.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core)
  foreach(m IN LISTS H_MODULES)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:Qt6::${m},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_definitions(${name} PRIVATE ${H_DEFINES})
  target_precompile_headers(${name} PRIVATE ${H_HEADERS})
endfunction()

# Qt Test's headers stay out: they test a macro that Qt defines differently
# in each folder of tests. The tests reuse the widget set too and read Qt
# Test's headers once per batch of files, which costs less than a set of
# their own per test program.
dovrel_pch_host(dovrel_pch MODULES Gui Widgets Sql HEADERS ${DOVREL_PCH_HEADERS})
dovrel_pch_host(dovrel_pch_logic MODULES Sql HEADERS ${DOVREL_PCH_LOGIC_HEADERS})

# Gives every C++ target under <dir> that has none of its own the shared
# precompiled headers: logic libraries the set without widgets.
function(dovrel_precompile_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|SHARED_LIBRARY|OBJECT_LIBRARY)$"
       OR t MATCHES "^dovrel_pch")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    if(own)
      continue()
    endif()
    get_target_property(logic ${t} DOVREL_LOGIC)
    if(logic)
      target_precompile_headers(${t} REUSE_FROM dovrel_pch_logic)
    else()
      target_precompile_headers(${t} REUSE_FROM dovrel_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    dovrel_precompile_headers(${sub})
  endforeach()
endfunction()
