#include "foglio/scrittura.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "foglio/spazio.h"
#include "foglio/testo_pulito.h"

namespace {

// One format per look (formati_aspetto), and per look the same wrapped and
// set at the top of its cell for a paragraph; made once for the workbook.
struct formati {
  std::array<lxw_format*, std::size(formati_aspetto)> celle{};
  std::array<lxw_format*, std::size(formati_aspetto)> paragrafi{};

  lxw_format* di(const cella& c) const {
    const auto k = static_cast<std::size_t>(c.stile);
    return c.fine_unione >= 0 ? paragrafi[k] : celle[k];
  }
};

lxw_format* formato(lxw_workbook* libro, const formato_aspetto& a) {
  lxw_format* f = workbook_add_format(libro);
  if (a.numeri != nullptr) format_set_num_format(f, a.numeri);
  if (a.grassetto) format_set_bold(f);
  return f;
}

formati crea_formati(lxw_workbook* libro) {
  formati f;
  for (std::size_t k = 0; k < std::size(formati_aspetto); ++k) {
    f.celle[k] = formato(libro, formati_aspetto[k]);
    f.paragrafi[k] = formato(libro, formati_aspetto[k]);
    format_set_text_wrap(f.paragrafi[k]);
    format_set_align(f.paragrafi[k], LXW_ALIGN_VERTICAL_TOP);
  }
  return f;
}

// Points of height per line of text in the default font.
constexpr double altezza_linea = 15;

lxw_error scrivi_cella(lxw_worksheet* w, const cella& c, lxw_format* formato) {
  const auto r = static_cast<lxw_row_t>(c.riga);
  const auto k = static_cast<lxw_col_t>(c.colonna);
  if (c.fine_unione > c.colonna) {
    const lxw_error e = worksheet_set_row(w, r, altezza_linea * c.linee, nullptr);
    if (e != LXW_NO_ERROR) return e;
    return worksheet_merge_range(w, r, k, r, static_cast<lxw_col_t>(c.fine_unione),
                                 per_il_paragrafo(c.testo).c_str(), formato);
  }
  if (c.fine_unione >= 0) {
    const lxw_error e = worksheet_set_row(w, r, altezza_linea * c.linee, nullptr);
    if (e != LXW_NO_ERROR) return e;
    return worksheet_write_string(w, r, k, per_il_paragrafo(c.testo).c_str(), formato);
  }
  switch (c.genere) {
    case genere_cella::testo:
      if (c.testo.empty()) return LXW_NO_ERROR;
      return worksheet_write_string(w, r, k, per_la_cella(c.testo).c_str(), formato);
    case genere_cella::numero:
      return worksheet_write_number(w, r, k, c.numero, formato);
    case genere_cella::formula:
      // the program's own, over cell names and its own words
      return worksheet_write_formula_num(w, r, k, c.testo.c_str(), formato, c.numero);
  }
  return LXW_NO_ERROR;
}

// A4 landscape, one page wide, the table's heads on every page, the title
// above and the page's number below.
constexpr std::uint8_t carta_a4 = 9;

lxw_error impagina(lxw_worksheet* w, const foglio& f, const cartella& c) {
  worksheet_set_landscape(w);
  worksheet_set_paper(w, carta_a4);
  worksheet_fit_to_pages(w, 1, 0);
  lxw_error e = worksheet_set_header(w, c.testata.c_str());
  if (e == LXW_NO_ERROR) e = worksheet_set_footer(w, c.piede.c_str());
  if (e == LXW_NO_ERROR && f.righe_ripetute)
    e = worksheet_repeat_rows(w, static_cast<lxw_row_t>(f.righe_ripetute->first),
                              static_cast<lxw_row_t>(f.righe_ripetute->second));
  return e;
}

lxw_error scrivi_foglio(lxw_workbook* libro, const foglio& f, const cartella& cartella,
                        const formati& stili) {
  lxw_worksheet* w = workbook_add_worksheet(libro, per_la_cella(f.nome).c_str());
  if (w == nullptr) return LXW_ERROR_PARAMETER_VALIDATION;
  for (const cella& c : f.celle) {
    const lxw_error e = scrivi_cella(w, c, stili.di(c));
    if (e != LXW_NO_ERROR) return e;
  }
  if (const lxw_error e = impagina(w, f, cartella); e != LXW_NO_ERROR) return e;
  for (std::size_t k = 0; k < f.larghezze.size(); ++k)
    worksheet_set_column(w, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), f.larghezze[k],
                         nullptr);
  worksheet_freeze_panes(w, static_cast<lxw_row_t>(f.righe_bloccate),
                         static_cast<lxw_col_t>(f.colonne_bloccate));
  return LXW_NO_ERROR;
}

// libxlsxwriter prints its errors on standard error ("[ERROR][...]: Error
// in closing member in the zipfile"), which is where the writer's one line
// goes: while the object lives, standard error is a file in memory, then
// dropped. Not a closed descriptor: the next file opened would get the
// number 2, and the library's messages would go into it.
class errori_nascosti {
 public:
  errori_nascosti() {
    const int memoria = ::memfd_create("libxlsxwriter", MFD_CLOEXEC);
    if (memoria < 0) return;
    salvato_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (salvato_ >= 0 && ::dup2(memoria, STDERR_FILENO) < 0) {
      ::close(salvato_);
      salvato_ = -1;
    }
    ::close(memoria);
  }
  ~errori_nascosti() {
    if (salvato_ < 0) return;
    ::dup2(salvato_, STDERR_FILENO);
    ::close(salvato_);
  }
  errori_nascosti(const errori_nascosti&) = delete;
  errori_nascosti& operator=(const errori_nascosti&) = delete;

 private:
  int salvato_ = -1;
};

// What a failure of writing the zip archive most likely was, from errno
// where the library left it.
std::string motivo_archivio(int numero, const std::string& percorso) {
  if (numero == ENOSPC || numero == EDQUOT || numero == 0) return destinazione_piena(percorso);
  if (numero == EFBIG) return "il file supera il limite della dimensione dei file (ulimit -f)";
  return std::string("impossibile scrivere il file: ") + std::strerror(numero);
}

// e in the program's words; numero is errno right after the failure.
std::string motivo(lxw_error e, int numero, const std::string& percorso) {
  const cartella_temporanea t = cartella_dei_temporanei();
  switch (e) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "memoria esaurita";
    case LXW_ERROR_CREATING_XLSX_FILE:
      return std::string("impossibile creare il file: ") + std::strerror(numero);
    case LXW_ERROR_CREATING_TMPFILE:
      return "impossibile creare un file temporaneo in " + t.nome + ": " + std::strerror(numero);
    case LXW_ERROR_READING_TMPFILE:
      return foglio_incompleto();
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return motivo_archivio(numero, percorso);
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return "un testo supera i 32 767 caratteri che una cella contiene";
    default:
      return "errore interno di libxlsxwriter (codice " + std::to_string(static_cast<int>(e)) + ")";
  }
}

lxw_error scrivi_fogli(lxw_workbook* libro, const cartella& c, std::time_t creato) {
  std::string titolo = pulito(c.titolo), autore = "spinta";
  lxw_doc_properties proprieta{};
  proprieta.title = titolo.data();
  proprieta.author = autore.data();
  proprieta.created = creato == 0 ? 1 : creato;
  lxw_error e = workbook_set_properties(libro, &proprieta);
  const auto stili = crea_formati(libro);
  for (const foglio& f : c.fogli)
    if (e == LXW_NO_ERROR) e = scrivi_foglio(libro, f, c, stili);
  for (const nome_definito& n : c.nomi)
    if (e == LXW_NO_ERROR) e = workbook_define_name(libro, n.nome.c_str(), ("=" + n.cella).c_str());
  return e;
}

}  // namespace

std::optional<std::string> scrivi_cartella(const cartella& c, const std::string& percorso,
                                           std::time_t creato) {
  std::string temporanei = cartella_dei_temporanei().percorso;
  lxw_workbook_options opzioni{};
  opzioni.tmpdir = temporanei.data();
  const errori_nascosti nascosti;
  lxw_workbook* libro = workbook_new_opt(percorso.c_str(), &opzioni);
  if (libro == nullptr) return motivo(LXW_ERROR_MEMORY_MALLOC_FAILED, 0, percorso);
  lxw_error e = scrivi_fogli(libro, c, creato);
  // workbook_close frees the workbook whatever happened before
  errno = 0;
  const lxw_error chiusura = workbook_close(libro);
  const int numero = errno;
  if (e == LXW_NO_ERROR) e = chiusura;
  if (e == LXW_NO_ERROR) return std::nullopt;
  return motivo(e, numero, percorso);
}
