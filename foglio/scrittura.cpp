#include "foglio/scrittura.h"

#include <xlsxwriter.h>

#include <array>

namespace {

// The number formats of the looks, in the order of aspetto; a third section
// is what a 0 shows.
constexpr std::array<const char*, 12> formati = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "0",
    nullptr,  // General
    "0.00",
    "0.000",
    "0.0000",
    "0.000;-0.000;\"-\"",
    "0.00;-0.00;\"-\"",
    "0.000;-0.000;\"non definita\"",
};

// One format per look, made once for the workbook.
std::array<lxw_format*, formati.size()> crea_formati(lxw_workbook* libro) {
  std::array<lxw_format*, formati.size()> f{};
  for (std::size_t k = 0; k < formati.size(); ++k) {
    f[k] = workbook_add_format(libro);
    if (formati[k] != nullptr) format_set_num_format(f[k], formati[k]);
  }
  format_set_bold(f[static_cast<std::size_t>(aspetto::titolo)]);
  format_set_bold(f[static_cast<std::size_t>(aspetto::intestazione)]);
  return f;
}

lxw_error scrivi_cella(lxw_worksheet* w, const cella& c, lxw_format* formato) {
  const auto r = static_cast<lxw_row_t>(c.riga);
  const auto k = static_cast<lxw_col_t>(c.colonna);
  switch (c.genere) {
    case genere_cella::testo:
      if (c.testo.empty()) return LXW_NO_ERROR;
      return worksheet_write_string(w, r, k, c.testo.c_str(), formato);
    case genere_cella::numero:
      return worksheet_write_number(w, r, k, c.numero, formato);
    case genere_cella::formula:
      return worksheet_write_formula_num(w, r, k, c.testo.c_str(), formato, c.numero);
  }
  return LXW_NO_ERROR;
}

lxw_error scrivi_foglio(lxw_workbook* libro, const foglio& f,
                        const std::array<lxw_format*, formati.size()>& stili) {
  lxw_worksheet* w = workbook_add_worksheet(libro, f.nome.c_str());
  if (w == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
  for (const cella& c : f.celle) {
    const lxw_error e = scrivi_cella(w, c, stili[static_cast<std::size_t>(c.stile)]);
    if (e != LXW_NO_ERROR) return e;
  }
  for (std::size_t k = 0; k < f.larghezze.size(); ++k)
    worksheet_set_column(w, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k), f.larghezze[k],
                         nullptr);
  worksheet_freeze_panes(w, static_cast<lxw_row_t>(f.righe_bloccate),
                         static_cast<lxw_col_t>(f.colonne_bloccate));
  return LXW_NO_ERROR;
}

}  // namespace

std::optional<std::string> scrivi_cartella(const cartella& c, const std::string& percorso,
                                           std::time_t creato) {
  lxw_workbook* libro = workbook_new(percorso.c_str());
  if (libro == nullptr) return "impossibile creare la cartella di lavoro " + percorso;
  std::string titolo = c.titolo, autore = "spinta";
  lxw_doc_properties proprieta{};
  proprieta.title = titolo.data();
  proprieta.author = autore.data();
  proprieta.created = creato;
  lxw_error e = workbook_set_properties(libro, &proprieta);
  const auto stili = crea_formati(libro);
  for (const foglio& f : c.fogli)
    if (e == LXW_NO_ERROR) e = scrivi_foglio(libro, f, stili);
  // workbook_close frees the workbook whatever happened before
  const lxw_error chiusura = workbook_close(libro);
  if (e == LXW_NO_ERROR) e = chiusura;
  if (e == LXW_NO_ERROR) return std::nullopt;
  return std::string("libxlsxwriter: ") + lxw_strerror(e);
}
