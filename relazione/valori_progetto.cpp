#include "relazione/valori_progetto.h"

#include "numeri/piu_breve.h"
#include "numeri/testo.h"
#include "relazione/diciture.h"

namespace {

using riga = std::vector<std::string>;

std::string tabella_coefficienti() {
  std::vector<riga> righe{{""}};
  for (std::string_view r : righe_coefficienti) righe.push_back({std::string(r)});
  for (const combinazione_muro& c : combinazioni_muro) {
    righe[0].emplace_back(c.nome);
    const auto valori = coefficienti_di(c);
    for (std::size_t k = 0; k < valori.size(); ++k)
      righe[k + 1].push_back(in_decimali(valori[k], 2));
  }
  return tabella_allineata(righe);
}

std::string tabella_verifiche() {
  std::vector<riga> righe{{teste_verifiche.begin(), teste_verifiche.end()}};
  for (const combinazione_muro& c : combinazioni_muro)
    for (const verifica_servita& v : c.verifiche)
      righe.push_back({std::string(c.nome), std::string(nome_verifica(v.v)),
                       v.gamma_r ? in_decimali(*v.gamma_r, 2) : "-"});
  return tabella_allineata(righe, {false, false, true});
}

std::string tabella_parametri(const stratigrafia& strati, const spinta_di_progetto& d) {
  std::vector<riga> righe{{teste_parametri.begin(), teste_parametri.end()}};
  for (std::size_t i = 0; i < strati.strati.size(); ++i) {
    const terreno& k = strati.strati[i];
    const terreno& p = d.strati.strati[i];
    righe.push_back({std::to_string(i + 1), in_decimali(k.attrito, 2), in_decimali(p.attrito, 2),
                     in_decimali(k.coesione, 2), in_decimali(p.coesione, 2), in_decimali(k.ka, 4),
                     in_decimali(p.ka, 4), in_decimali(d.strati_azioni.strati[i].coesione, 2)});
  }
  return tabella_allineata(righe);
}

// Each way's parts and S_d, then the parts' moments and M_d, which the
// height is the quotient of.
std::string tabella_spinte(const spinta_di_progetto& d) {
  std::vector<riga> righe{{""}};
  for (std::string_view r : righe_spinte_progetto) righe.push_back({std::string(r)});
  for (std::size_t k = 0; k < teste_vie.size(); ++k) {
    const spinta_per_via& v = k == 0 ? d.effetti : d.azioni;
    const parti_spinta& p = v.parti;
    righe[0].emplace_back(teste_vie[k]);
    const double valori[] = {p.terreno.spinta,  p.sovraccarico.spinta,  p.acqua.spinta,  v.spinta,
                             p.terreno.momento, p.sovraccarico.momento, p.acqua.momento, v.momento};
    for (std::size_t r = 0; r < std::size(valori); ++r)
      righe[r + 1].push_back(in_decimali(valori[r], 2));
    righe.back().push_back(altezza_o_non_definita(v.altezza, v.spinta));
  }
  return tabella_allineata(righe);
}

std::string con_unita_o_no(const std::string& altezza) {
  return altezza == non_definita ? altezza : altezza + " m";
}

const spinta_per_via& della_via(const spinta_di_progetto& d, via v) {
  return v == via::effetti ? d.effetti : d.azioni;
}

}  // namespace

std::array<double, 10> coefficienti_di(const combinazione_muro& c) {
  const fattori_azioni& a = c.azioni;
  const fattori_terreno& m = c.terreno;
  return {a.g1.sfavorevole, a.g1.favorevole, a.g2.sfavorevole, a.g2.favorevole, a.q.sfavorevole,
          a.q.favorevole,   m.gamma_phi,     m.gamma_c,        m.gamma_cu,      m.gamma_gamma};
}

std::string_view nome_verifica(verifica v) {
  switch (v) {
    case verifica::scorrimento:
      return "scorrimento sul piano di posa";
    case verifica::carico_limite:
      return "carico limite della fondazione";
    case verifica::ribaltamento:
      return "ribaltamento (sugli effetti stabilizzanti)";
    case verifica::resistenza_a_valle:
      return "resistenza del terreno a valle";
    case verifica::strutturale:
      return "strutturali (STR)";
    case verifica::stabilita_globale:
      break;
  }
  return "stabilità globale";
}

std::optional<via> via_maggiore(const spinta_di_progetto& d) {
  if (in_decimali(d.effetti.spinta, 2) == in_decimali(d.azioni.spinta, 2)) return std::nullopt;
  return d.azioni.spinta > d.effetti.spinta ? via::azioni : via::effetti;
}

std::string sovraccarico_sulle_azioni(const spinta_di_progetto& d) {
  const fattori_azioni& a = approccio_2.azioni;
  return "Sovraccarico della via sulle azioni: γQ · q / γG1 = " + piu_breve(a.q.sfavorevole) +
         " · " + in_decimali(d.strati.sovraccarico, 2) + " / " + piu_breve(a.g1.sfavorevole) +
         " = " + in_decimali(d.strati_azioni.sovraccarico, 2) + " kPa.\n";
}

std::string spinta_maggiore(const spinta_di_progetto& d) {
  const std::optional<via> v = via_maggiore(d);
  const spinta_per_via& s = della_via(d, v.value_or(via::effetti));
  const std::string quale = !v                   ? "le due vie danno la stessa S_d."
                            : *v == via::effetti ? "la via sugli effetti (6.2.2b)."
                                                 : "la via sulle azioni (6.2.2a).";
  return "Spinta maggiore: " + quale + "\nS_d = " + in_decimali(s.spinta, 2) +
         " kN/m, M_d = " + in_decimali(s.momento, 2) + " kN·m/m, altezza di S_d sulla base " +
         con_unita_o_no(altezza_o_non_definita(s.altezza, s.spinta)) + ".\n" +
         std::string(non_governa);
}

std::string sovraccarico_permanente() {
  const fattori_azioni& a = approccio_2.azioni;
  static_assert(approccio_2.azioni.g2.sfavorevole == approccio_2.azioni.q.sfavorevole,
                "the figures hold for G2 only while it takes the factor of Q");
  return "Un sovraccarico che sia un carico permanente non strutturale (G2) ha in " +
         std::string(a.nome) +
         " lo\n"
         "stesso coefficiente sfavorevole di Q (γG2 = γQ = " +
         piu_breve(a.q.sfavorevole) + "): i valori valgono anche\nper esso.\n";
}

std::string regola_parametri_di(pi_greco pi) {
  std::string testo(regola_parametri);
  if (pi == pi_greco::esatto) {
    const std::string_view con_314 = "180/π e π = 3.14;";
    testo.replace(testo.find(con_314), con_314.size(), "180/π, π esatto;");
  }
  return testo;
}

std::string regola_vie_di(const opzioni_di_calcolo& o) {
  return std::string(regola_vie) +
         (o.fessure_piene ? std::string(vie_con_fessure_piene) : std::string());
}

std::string sezione_valori_di_progetto(const stratigrafia& strati, const spinta_di_progetto& d,
                                       const opzioni_di_calcolo& o) {
  return titolo_sezione(titolo_valori_di_progetto) + std::string(apertura_progetto) + "\n" +
         tabella_coefficienti() + "\n" + tabella_verifiche() + "\n" + std::string(una_spinta) +
         "\n" + regola_parametri_di(o.pi) + "\n" + tabella_parametri(strati, d) + "\n" +
         regola_vie_di(o) + "\n" + sovraccarico_sulle_azioni(d) + "\n" + tabella_spinte(d) + "\n" +
         spinta_maggiore(d) + "\n" + sovraccarico_permanente();
}

std::vector<riga_csv_sezione> righe_csv_valori_di_progetto(const spinta_di_progetto& d) {
  const combinazione_muro& c = approccio_2;
  const std::optional<via> maggiore = via_maggiore(d);
  std::vector<riga_csv_sezione> righe;
  for (const via v : {via::effetti, via::azioni}) {
    const spinta_per_via& s = della_via(d, v);
    riga_csv_sezione r{"combinazione",
                       std::string(c.spinta),
                       testo_della_figura(s.spinta),
                       s.altezza ? testo_della_figura(*s.altezza) : "",
                       testo_della_figura(s.momento),
                       {}};
    using colonna = colonna_aggiunta;
    r[colonna::gamma_phi] = testo_della_figura(c.terreno.gamma_phi);
    r[colonna::gamma_c] = testo_della_figura(c.terreno.gamma_c);
    r[colonna::gamma_cu] = testo_della_figura(c.terreno.gamma_cu);
    r[colonna::gamma_G1] = testo_della_figura(c.azioni.g1.sfavorevole);
    r[colonna::gamma_Q] = testo_della_figura(c.azioni.q.sfavorevole);
    r[colonna::S_terreno_d] = testo_della_figura(s.parti.terreno.spinta);
    r[colonna::S_sovraccarico_d] = testo_della_figura(s.parti.sovraccarico.spinta);
    r[colonna::S_acqua_d] = testo_della_figura(s.parti.acqua.spinta);
    r[colonna::via] = v == via::effetti ? "effetti" : "azioni";
    r[colonna::maggiore] = !maggiore || *maggiore == v ? "1" : "0";
    righe.push_back(std::move(r));
  }
  return righe;
}
