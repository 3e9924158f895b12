#include "foglio/compositore.h"

#include <algorithm>
#include <utility>

#include "numeri/piu_breve.h"
#include "numeri/testo.h"
#include "relazione/diciture.h"

void compositore::testo(int riga, int colonna, std::string_view t, aspetto a) {
  f.celle.push_back({riga, colonna, genere_cella::testo, std::string(t), 0, a, -1, 1});
}

void compositore::numero(int riga, int colonna, double v, aspetto a) {
  dato(riga, colonna, valore_della_figura(v), a);
}

void compositore::dato(int riga, int colonna, double v, aspetto a) {
  f.celle.push_back({riga, colonna, genere_cella::numero, "", v, a, -1, 1});
}

void compositore::formula(int riga, int colonna, std::string formula, double risultato, aspetto a) {
  f.celle.push_back({riga, colonna, genere_cella::formula, std::move(formula),
                     valore_della_figura(risultato), a, -1, 1});
}

void compositore::formula_di_dato(int riga, int colonna, std::string formula, double risultato,
                                  aspetto a) {
  f.celle.push_back(
      {riga, colonna, genere_cella::formula, std::move(formula), risultato, a, -1, 1});
}

int compositore::note(int riga, std::string_view testo, aspetto a) {
  for (std::size_t inizio = 0; inizio < testo.size();) {
    const std::size_t vuota = testo.find("\n\n", inizio);
    std::size_t fine = std::min(vuota, testo.size());
    std::string_view paragrafo = testo.substr(inizio, fine - inizio);
    if (!paragrafo.empty() && paragrafo.back() == '\n') paragrafo.remove_suffix(1);
    if (!paragrafo.empty()) {
      this->testo(riga, 0, paragrafo, a);
      f.celle.back().fine_unione = 0;  // finito sets how far it runs
    }
    ++riga;
    // each empty line after the paragraph leaves a row empty
    for (inizio = fine + 1; inizio < testo.size() && testo[inizio] == '\n'; ++inizio) ++riga;
  }
  return riga;
}

std::string nome_cella(int riga, int colonna, bool assoluto) {
  std::string lettere;
  for (int k = colonna + 1; k > 0; k = (k - 1) / 26)
    lettere.insert(lettere.begin(), static_cast<char>('A' + (k - 1) % 26));
  const std::string dollaro = assoluto ? "$" : "";
  return dollaro + lettere + dollaro + std::to_string(riga + 1);
}

std::string con_unita(std::string_view testo, std::string_view unita) {
  return unita.empty() ? std::string(testo) : std::string(testo) + " [" + std::string(unita) + "]";
}

std::string formula_altezza(const std::string& spinta, const std::string& momento) {
  return "=IF(" + spinta + ">0," + momento + "/" + spinta + ",\"" + std::string(non_definita) +
         "\")";
}

namespace {

std::string mostrato(const cella& c) {
  if (c.genere == genere_cella::testo) return c.testo;
  if (c.stile == aspetto::generale) return piu_breve(c.numero);
  return in_decimali(c.numero, formato_di(c.stile).decimali);
}

std::vector<double> larghezze(const foglio& f) {
  std::vector<double> l;
  for (const cella& c : f.celle) {
    const formato_aspetto& formato = formato_di(c.stile);
    if (formato.trabocca || c.fine_unione >= 0) continue;
    const auto colonna = static_cast<std::size_t>(c.colonna);
    if (l.size() <= colonna) l.resize(colonna + 1, 0);
    const double minima = formato.non_definita ? caratteri(non_definita) : 0;
    l[colonna] =
        std::max(l[colonna], std::max(minima, static_cast<double>(caratteri(mostrato(c)))));
  }
  for (double& x : l) x += 2;
  return l;
}

// The widest of text's lines, in characters, and how many lines it has.
std::pair<double, int> misura(std::string_view testo) {
  double l = 0;
  int n = 0;
  for (std::size_t inizio = 0; inizio <= testo.size(); ++n) {
    const std::size_t fine = std::min(testo.find('\n', inizio), testo.size());
    l = std::max(l, static_cast<double>(caratteri(testo.substr(inizio, fine - inizio))));
    inizio = fine + 1;
  }
  return {l, n};
}

// The width of a column the sheet does not set, in characters.
constexpr double larghezza_normale = 8.43;

// A paragraph runs over as many columns as its widest line needs, so that
// each of its lines is one printed line, in a row as high as them all.
void unisci(cella& c, const std::vector<double>& larghezze) {
  const auto [serve, linee] = misura(c.testo);
  double larghezza = 0;
  auto k = static_cast<std::size_t>(c.colonna);
  for (;; ++k) {
    larghezza += k < larghezze.size() ? larghezze[k] : larghezza_normale;
    if (larghezza >= serve) break;
  }
  c.fine_unione = static_cast<int>(k);
  c.linee = linee;
}

}  // namespace

foglio finito(foglio f) {
  f.larghezze = larghezze(f);
  for (cella& c : f.celle)
    if (c.fine_unione >= 0) unisci(c, f.larghezze);
  return f;
}
