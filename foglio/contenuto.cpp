#include "foglio/contenuto.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/parti.h"
#include "model/ricalcolo.h"
#include "relazione/testo.h"

namespace {

// Appends cells to a sheet.
struct compositore {
  foglio& f;

  void testo(int riga, int colonna, std::string t, aspetto a = aspetto::testo) {
    f.celle.push_back({riga, colonna, genere_cella::testo, std::move(t), 0, a});
  }
  void numero(int riga, int colonna, double v, aspetto a) {
    f.celle.push_back({riga, colonna, genere_cella::numero, "", v, a});
  }
  void formula(int riga, int colonna, std::string formula, double risultato, aspetto a) {
    f.celle.push_back({riga, colonna, genere_cella::formula, std::move(formula), risultato, a});
  }
};

// A cell's A1 name: the columns here stay below 26.
std::string nome_cella(int riga, int colonna, bool assoluto = false) {
  const std::string dollaro = assoluto ? "$" : "";
  return dollaro + static_cast<char>('A' + colonna) + dollaro + std::to_string(riga + 1);
}

// The width each column needs for what it shows, headings of a whole sheet
// (aspetto::titolo) left out: they may run over.
std::vector<double> larghezze(const foglio& f) {
  std::vector<double> l;
  for (const cella& c : f.celle) {
    if (c.stile == aspetto::titolo) continue;
    const std::string mostrato =
        c.genere == genere_cella::testo ? c.testo : in_decimali(c.numero, decimali(c.stile));
    const auto colonna = static_cast<std::size_t>(c.colonna);
    if (l.size() <= colonna) l.resize(colonna + 1, 0);
    const double minima = c.stile == aspetto::altezza_risultante ? 12 : 0;  // "non definita"
    l[colonna] = std::max(l[colonna], std::max(minima, static_cast<double>(caratteri(mostrato))));
  }
  for (double& x : l) x += 2;
  return l;
}

foglio finito(foglio f) {
  f.larghezze = larghezze(f);
  return f;
}

// The sheet "Dati".

constexpr const char* titolo_relazione = "RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO";

void intestazione_dati(compositore& c, const identificazione& id, std::span<const terreno> strati) {
  c.testo(0, 0, titolo_relazione, aspetto::titolo);
  const std::pair<const char*, const std::string*> voci[] = {
      {"Programma", &id.programma}, {"Data", &id.data}, {"Titolo", &id.titolo}, {"File", &id.file}};
  int riga = 1;
  for (const auto& [etichetta, valore] : voci) {
    c.testo(riga, 0, etichetta, aspetto::intestazione);
    c.testo(riga++, 1, *valore);
  }
  c.testo(riga, 0, "Sovraccarico q (kPa)", aspetto::intestazione);
  if (const auto q = sovraccarico_ricavato(strati)) {
    c.numero(riga, 1, *q, aspetto::pressione);
    c.testo(riga, 2, "derivato: σv dello strato 1 meno γ × spessore dello strato 1");
  } else {
    c.testo(riga, 1, "non determinabile senza strati");
  }
}

constexpr int riga_dati = 7;  // the head of the inputs table

foglio foglio_dati(const identificazione& id, std::span<const terreno> strati,
                   const parti_spinta& p) {
  foglio f{"Dati", {}, riga_dati + 1, 1, {}};
  compositore c{f};
  intestazione_dati(c, id, strati);
  const char* teste[] = {"strato",    "tetto (m)", "fondo (m)", "spessore (m)",
                         "γ (kN/m³)", "c (kPa)",   "φ (°)",     "sotto falda (0/1)"};
  for (int k = 0; k < 8; ++k) c.testo(riga_dati, k, teste[k], aspetto::intestazione);
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const terreno& s = strati[i];
    const int r = riga_dati + 1 + static_cast<int>(i);
    c.numero(r, 0, static_cast<double>(i + 1), aspetto::intero);
    c.numero(r, 1, p.strati[i].statica.tetto, aspetto::profondita);
    c.numero(r, 2, p.strati[i].statica.fondo, aspetto::profondita);
    c.numero(r, 3, s.potenza, aspetto::profondita);
    c.numero(r, 4, s.gamma, aspetto::pressione);
    c.numero(r, 5, s.coesione, aspetto::pressione);
    c.numero(r, 6, s.attrito, aspetto::pressione);
    c.numero(r, 7, s.sotto_falda, aspetto::intero);
  }
  return finito(std::move(f));
}

// The sheet "Strati": its columns, in order.

enum class colonna {
  strato,
  spessore,
  tetto,
  fondo,
  sv_tetto,
  sv_fondo,
  u_tetto,
  u_fondo,
  sve_tetto,
  sve_fondo,
  ka,
  sa1,
  sa2,
  z0,
  spinta,
  spinta_terreno,
  spinta_acqua,
  y,
  momento
};

struct colonna_strati {
  colonna nome;
  const char* testa;
};

constexpr colonna_strati colonne_strati[] = {
    {colonna::strato, "strato"},
    {colonna::spessore, "spessore (m)"},
    {colonna::tetto, "tetto (m)"},
    {colonna::fondo, "fondo (m)"},
    {colonna::sv_tetto, "σv al tetto (kPa)"},
    {colonna::sv_fondo, "σv al fondo (kPa)"},
    {colonna::u_tetto, "u al tetto (kPa)"},
    {colonna::u_fondo, "u al fondo (kPa)"},
    {colonna::sve_tetto, "σ'v al tetto (kPa)"},
    {colonna::sve_fondo, "σ'v al fondo (kPa)"},
    {colonna::ka, "ka"},
    {colonna::sa1, "σa al tetto (kPa)"},
    {colonna::sa2, "σa al fondo (kPa)"},
    {colonna::z0, "z0 (m)"},
    {colonna::spinta, "spinta (kN/m)"},
    {colonna::spinta_terreno, "di cui terreno (kN/m)"},
    {colonna::spinta_acqua, "di cui acqua (kN/m)"},
    {colonna::y, "y sulla base (m)"},
    {colonna::momento, "momento (kN·m/m)"},
};

int indice(colonna nome) {
  const auto* c = std::find_if(std::begin(colonne_strati), std::end(colonne_strati),
                               [&](const colonna_strati& x) { return x.nome == nome; });
  return static_cast<int>(c - std::begin(colonne_strati));
}

constexpr int riga_altezza = 0;  // the height of the retained soil, in column B
constexpr int riga_teste = 2;
constexpr int prima_riga_strato = riga_teste + 1;

// The formulas of a layer's row r: the thrust report's rule, cell by cell.
struct formule_strato {
  std::string z0, spinta, y, momento;
};

formule_strato formule(int r) {
  const auto x = [r](colonna nome) { return nome_cella(r, indice(nome)); };
  const std::string h = x(colonna::spessore), sa1 = x(colonna::sa1), sa2 = x(colonna::sa2),
                    z0 = x(colonna::z0), spinta = x(colonna::spinta);
  const std::string altezza = nome_cella(riga_altezza, 1, true);
  return {
      "=IF(" + sa1 + "<0,IF(" + sa2 + "<=0," + h + "," + h + "*(-" + sa1 + ")/(" + sa2 + "-" + sa1 +
          ")),0)",
      "=IF(" + sa1 + ">=0,(" + sa1 + "+" + sa2 + ")*" + h + "/2,IF(" + sa2 + "<=0,0," + sa2 + "*(" +
          h + "-" + z0 + ")/2))",
      "=IF(" + spinta + "=0,\"-\"," + altezza + "-(" + x(colonna::tetto) + "+IF(" + sa1 + "<0," +
          z0 + "+2*(" + h + "-" + z0 + ")/3," + h + "*(" + sa1 + "+2*" + sa2 + ")/(3*(" + sa1 +
          "+" + sa2 + ")))))",
      "=IF(" + spinta + "=0,0," + spinta + "*" + x(colonna::y) + ")",
  };
}

void riga_strato(compositore& c, int r, int numero, const terreno& s, const parte_strato& p) {
  const auto in = [&](colonna nome) { return indice(nome); };
  const formule_strato f = formule(r);
  const statica_strato& st = p.statica;
  c.numero(r, in(colonna::strato), numero, aspetto::intero);
  c.numero(r, in(colonna::spessore), s.potenza, aspetto::profondita);
  c.numero(r, in(colonna::tetto), st.tetto, aspetto::profondita);
  c.numero(r, in(colonna::fondo), st.fondo, aspetto::profondita);
  c.numero(r, in(colonna::sv_tetto), p.tetto.sigma_v, aspetto::pressione);
  c.numero(r, in(colonna::sv_fondo), p.fondo.sigma_v, aspetto::pressione);
  c.numero(r, in(colonna::u_tetto), p.tetto.u, aspetto::pressione);
  c.numero(r, in(colonna::u_fondo), p.fondo.u, aspetto::pressione);
  c.numero(r, in(colonna::sve_tetto), p.tetto.sigma_v_efficace, aspetto::pressione);
  c.numero(r, in(colonna::sve_fondo), p.fondo.sigma_v_efficace, aspetto::pressione);
  c.numero(r, in(colonna::ka), s.ka, aspetto::coefficiente);
  c.numero(r, in(colonna::sa1), s.sa1, aspetto::pressione);
  c.numero(r, in(colonna::sa2), s.sa2, aspetto::pressione);
  c.formula(r, in(colonna::z0), f.z0, st.parte.fessura ? st.parte.z0 : 0,
            aspetto::profondita_o_trattino);
  c.formula(r, in(colonna::spinta), f.spinta, st.parte.spinta, aspetto::pressione);
  c.numero(r, in(colonna::spinta_terreno), p.efficace.spinta, aspetto::pressione);
  c.numero(r, in(colonna::spinta_acqua), p.acqua.spinta, aspetto::pressione);
  c.formula(r, in(colonna::y), f.y, st.altezza.value_or(0), aspetto::profondita_o_trattino);
  c.formula(r, in(colonna::momento), f.momento, st.momento, aspetto::pressione_o_trattino);
}

// Where the totals of "Strati" are, for "Spinta" to point at.
struct totali_strati {
  std::string spinta, momento, altezza;
};

std::string somma(colonna nome, int strati) {
  const int k = indice(nome);
  return "=SUM(" + nome_cella(prima_riga_strato, k) + ":" +
         nome_cella(prima_riga_strato + strati - 1, k) + ")";
}

// Without layers a SUM's range would run back over the head.
void formula_o_zero(compositore& c, int r, int k, std::string formula, int strati, double valore,
                    aspetto a) {
  if (strati == 0)
    c.numero(r, k, 0, a);
  else
    c.formula(r, k, std::move(formula), valore, a);
}

totali_strati totali(compositore& c, int strati, const forza& totale) {
  const int r = prima_riga_strato + strati;
  const int ks = indice(colonna::spinta), km = indice(colonna::momento), ky = indice(colonna::y);
  c.testo(r, 0, "totale", aspetto::intestazione);
  formula_o_zero(c, r, ks, somma(colonna::spinta, strati), strati, totale.spinta,
                 aspetto::pressione);
  formula_o_zero(c, r, km, somma(colonna::momento, strati), strati, totale.momento,
                 aspetto::pressione);
  c.testo(r + 1, 0, "altezza della risultante sulla base (m)", aspetto::intestazione);
  const std::string s = nome_cella(r, ks), mo = nome_cella(r, km);
  c.formula(r + 1, ky, "=IF(" + s + ">0," + mo + "/" + s + ",\"non definita\")",
            totale.altezza.value_or(0), aspetto::altezza_risultante);
  return {"Strati!" + s, "Strati!" + mo, "Strati!" + nome_cella(r + 1, ky)};
}

foglio foglio_strati(std::span<const terreno> strati, const parti_spinta& p, totali_strati& dove) {
  foglio f{"Strati", {}, riga_teste + 1, 1, {}};
  compositore c{f};
  const int n = static_cast<int>(strati.size());
  c.testo(riga_altezza, 0, "altezza del terreno sostenuto (m)", aspetto::intestazione);
  formula_o_zero(c, riga_altezza, 1, somma(colonna::spessore, n), n, p.altezza_muro,
                 aspetto::profondita);
  for (const colonna_strati& k : colonne_strati)
    c.testo(riga_teste, indice(k.nome), k.testa, aspetto::intestazione);
  for (int i = 0; i < n; ++i)
    riga_strato(c, prima_riga_strato + i, i + 1, strati[static_cast<std::size_t>(i)],
                p.strati[static_cast<std::size_t>(i)]);
  dove = totali(c, n, p.totale);
  f = finito(std::move(f));
  f.larghezze[0] = 10;  // the labels of the totals run over into the empty cells
  return f;
}

// The sheet "Spinta".

// A part of the thrust, as values: the sheet does not hold the computations
// again under no surcharge that they come from.
void riga_parte(compositore& c, int r, const char* nome, const forza& f) {
  c.testo(r, 0, nome, aspetto::intestazione);
  c.numero(r, 1, f.spinta, aspetto::pressione);
  if (f.altezza)
    c.numero(r, 2, *f.altezza, aspetto::profondita);
  else
    c.testo(r, 2, "non definita");
  c.numero(r, 3, f.momento, aspetto::pressione);
}

foglio foglio_spinta(const parti_spinta& p, const totali_strati& dove) {
  foglio f{"Spinta", {}, 1, 1, {}};
  compositore c{f};
  const char* teste[] = {"", "spinta (kN/m)", "altezza sulla base (m)", "momento (kN·m/m)"};
  for (int k = 1; k < 4; ++k) c.testo(0, k, teste[k], aspetto::intestazione);
  c.testo(1, 0, "spinta totale S", aspetto::intestazione);
  c.formula(1, 1, "=" + dove.spinta, p.totale.spinta, aspetto::pressione);
  c.formula(1, 2, "=" + dove.altezza, p.totale.altezza.value_or(0), aspetto::altezza_risultante);
  c.formula(1, 3, "=" + dove.momento, p.totale.momento, aspetto::pressione);
  riga_parte(c, 2, "di cui terreno S_terreno", p.terreno);
  riga_parte(c, 3, "di cui sovraccarico S_sovraccarico", p.sovraccarico);
  riga_parte(c, 4, "di cui acqua S_acqua", p.acqua);
  return finito(std::move(f));
}

}  // namespace

int decimali(aspetto a) {
  switch (a) {
    case aspetto::pressione:
    case aspetto::pressione_o_trattino:
      return 2;
    case aspetto::profondita:
    case aspetto::profondita_o_trattino:
    case aspetto::altezza_risultante:
      return 3;
    case aspetto::coefficiente:
      return 4;
    case aspetto::testo:
    case aspetto::titolo:
    case aspetto::intestazione:
    case aspetto::intero:
      break;
  }
  return 0;
}

cartella componi_cartella(const identificazione& id, std::span<const terreno> strati) {
  const float q = sovraccarico_ricavato(strati).value_or(0.0f);
  const parti_spinta p = calcola_parti(strati, q);
  totali_strati dove;
  cartella c;
  c.titolo = id.titolo.empty() ? std::string(titolo_relazione) + " - " + id.file : id.titolo;
  c.fogli.push_back(foglio_dati(id, strati, p));
  c.fogli.push_back(foglio_strati(strati, p, dove));
  c.fogli.push_back(foglio_spinta(p, dove));
  return c;
}
