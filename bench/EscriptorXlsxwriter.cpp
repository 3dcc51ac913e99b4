// The workbook writer's floor: the large workbook's cells written by
// libxlsxwriter in its constant-memory mode. A process of its own, since
// libxlsxwriter and QuaZip both carry a zip library with the same symbols.
//
//   escriptor_xlsxwriter FILE ROWS
//
// Prints the peak memory the writing added, "MiB <n>".
#include "CelesLlibre.h"
#include "Memoria.h"

#include <QFile>
#include <cstdio>
#include <xlsxwriter.h>

using namespace celes_llibre;

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    const int files = QByteArray(argv[2]).toInt();
    const Valors v;
    PicMemoria memoria;
    lxw_workbook_options opcions{};
    opcions.constant_memory = LXW_TRUE;
    lxw_workbook* llibre = workbook_new_opt(argv[1], &opcions);
    if (!llibre) return 1;
    lxw_worksheet* full = workbook_add_worksheet(llibre, nullptr);
    lxw_format* data = workbook_add_format(llibre);
    format_set_num_format(data, "dd/mm/yyyy");
    for (int r = 0; r <= files; ++r)
        for (int c = 0; c < Columnes; ++c) {
            const Cel x = cel(r + 1, c + 1);
            if (x.tipus == Cel::Text) {
                worksheet_write_string(full, lxw_row_t(r), lxw_col_t(c),
                                       v.textosUtf8[x.index].constData(), nullptr);
            } else if (x.tipus == Cel::Data) {
                const QDate d = v.dies[x.index];
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(full, lxw_row_t(r), lxw_col_t(c), &dt, data);
            } else {
                worksheet_write_number(full, lxw_row_t(r), lxw_col_t(c), x.nombre, nullptr);
            }
        }
    const lxw_error e = workbook_close(llibre);
    if (e != LXW_NO_ERROR) {
        std::fprintf(stderr, "%s\n", lxw_strerror(e));
        return 1;
    }
    std::printf("MiB %.2f\n", memoria.mib());
    return 0;
}
