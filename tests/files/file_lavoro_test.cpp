// The job-file reader: what a sound file gives, and for each kind of fault
// the message and the place (line:column) a user is sent to.

#include "files/file_lavoro.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "files/disco.h"
#include "files/formato.h"

namespace {

std::string contenuto(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The message of the refusal, or "" when the text is read.
std::string rifiuto(std::string_view testo) {
  const lavoro_letto l = leggi_lavoro(testo, "m.toml");
  return l.errore ? l.errore->messaggio() : "";
}

constexpr std::string_view uno_strato = R"([[strato]]
spessore = 2
gamma = 18
c = 0
phi = 30
)";

TEST(LeggiLavoro, TheShippedExampleHoldsEveryKeyAsWritten) {
  const lavoro_letto l = leggi_lavoro(contenuto(SPINTA_DOC "/esempio.toml"), "esempio.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  const lavoro_dichiarato& d = l.dati;
  EXPECT_EQ(d.identificazione.titolo, "Muro di sostegno, via Roma");
  EXPECT_EQ(d.identificazione.progettista, "Ing. Maria Bianchi");
  ASSERT_TRUE(d.sovraccarico);
  EXPECT_EQ(d.sovraccarico->valore, 20.0f);
  EXPECT_EQ(d.sovraccarico->tipo, natura_carico::variabile);
  EXPECT_EQ(d.sovraccarico->psi2, 0.0f);
  EXPECT_EQ(d.falda, 3.0f);
  ASSERT_EQ(d.strati.size(), 3u);
  EXPECT_EQ(d.strati[2].nome, "ghiaia sabbiosa");
  EXPECT_EQ(d.strati[2].dati.gamma, 18.5f);
  EXPECT_EQ(d.strati[2].dati.gamma_saturo, 20.0f);
  EXPECT_FALSE(d.strati[0].dati.gamma_saturo);
  const auto* s = d.sisma ? std::get_if<sito>(&*d.sisma) : nullptr;
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ag, 0.18);  // the decimal as a double, not a float widened
  EXPECT_EQ(s->f0, 2.4);
  EXPECT_EQ(s->suolo, categoria_sottosuolo::c);
  EXPECT_EQ(s->topografia, categoria_topografica::t1);
  EXPECT_EQ(s->stato, stato_limite::slv);
  EXPECT_FALSE(s->st);
  EXPECT_EQ(s->vn, 50.0f);
  EXPECT_EQ(s->classe, classe_uso::ii);
  EXPECT_TRUE(d.calcolo.ntc);
  EXPECT_EQ(d.calcolo.pi, pi_greco::esatto);
  EXPECT_FALSE(d.calcolo.fessure_piene_d_acqua);
}

// The same soil as the layer file of the README: cut at its water table,
// the job file's layers are the layer file's inputs.
TEST(LeggiLavoro, TheShippedExampleIsTheLayersOfEsempioDat) {
  const lavoro_letto l = leggi_lavoro(contenuto(SPINTA_DOC "/esempio.toml"), "esempio.toml");
  ASSERT_FALSE(l.errore);
  const auto taglio = taglia_alla_falda(strati_dichiarati(l.dati), l.dati.falda);
  const auto* r = std::get_if<strati_alla_falda>(&taglio);
  ASSERT_TRUE(r);
  const strati_letti dat = leggi_file_strati(contenuto(SPINTA_DOC "/esempio.dat"));
  ASSERT_TRUE(dat.errore.riuscito());
  ASSERT_EQ(r->strati.size(), dat.strati.size());
  for (std::size_t i = 0; i < dat.strati.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r->strati[i].potenza, dat.strati[i].potenza);
    EXPECT_EQ(r->strati[i].gamma, dat.strati[i].gamma);
    EXPECT_EQ(r->strati[i].coesione, dat.strati[i].coesione);
    EXPECT_EQ(r->strati[i].attrito, dat.strati[i].attrito);
    EXPECT_EQ(r->strati[i].sotto_falda, dat.strati[i].sotto_falda);
  }
}

TEST(LeggiLavoro, OneLayerAloneTakesEveryDefault) {
  const lavoro_letto l = leggi_lavoro(uno_strato, "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  const lavoro_dichiarato& d = l.dati;
  EXPECT_TRUE(d.identificazione.titolo.empty());
  EXPECT_FALSE(d.sovraccarico);
  EXPECT_FALSE(d.falda);
  EXPECT_FALSE(d.sisma);
  EXPECT_FALSE(d.calcolo.ntc);
  EXPECT_EQ(d.calcolo.pi, pi_greco::esatto);
  EXPECT_FALSE(d.calcolo.fessure_piene_d_acqua);
  ASSERT_EQ(d.strati.size(), 1u);
  EXPECT_TRUE(d.strati[0].nome.empty());
  EXPECT_EQ(d.strati[0].dati.potenza, 2.0f);  // an integer for a real-valued key
  EXPECT_FALSE(d.strati[0].dati.sotto_falda);
}

TEST(LeggiLavoro, ValuesAreRoundedToFloatOnce) {
  // 0.1 and 18.7 are not floats: each is stored as the float nearest to it,
  // and 16777217 (2^24 + 1) as the even neighbour 16777216.
  const lavoro_letto l = leggi_lavoro(R"([[strato]]
spessore = 0.1
gamma = 18.7
c = 16777217
phi = 30
)",
                                      "m.toml");
  ASSERT_FALSE(l.errore);
  EXPECT_EQ(l.dati.strati[0].dati.potenza, 0.1f);
  EXPECT_EQ(l.dati.strati[0].dati.gamma, 18.7f);
  EXPECT_EQ(l.dati.strati[0].dati.coesione, 16777216.0f);
}

TEST(LeggiLavoro, TheOtherWordsOfEachChoice) {
  const lavoro_letto l = leggi_lavoro(std::string(uno_strato) + R"(
[sovraccarico]
valore = 5
tipo = "permanente"
[sisma]
kh = 0.1
kh_ribaltamento = 0.15
kv_ribaltamento = 0.07
[calcolo]
pi = "3.14"
fessure = "piene d'acqua"
)",
                                      "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  EXPECT_EQ(l.dati.sovraccarico->tipo, natura_carico::permanente);
  EXPECT_FALSE(l.dati.sovraccarico->psi2);
  const auto* k = std::get_if<sisma_dai_coefficienti>(&*l.dati.sisma);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->kh, 0.1);
  EXPECT_FALSE(k->kv);
  EXPECT_EQ(k->kh_ribaltamento, 0.15);
  EXPECT_EQ(k->kv_ribaltamento, 0.07);
  EXPECT_EQ(l.dati.calcolo.pi, pi_greco::tre_e_quattordici);
  EXPECT_TRUE(l.dati.calcolo.fessure_piene_d_acqua);
}

TEST(LeggiLavoro, LayersMarkedUnderTheWaterTableAsALayerFileDoes) {
  const lavoro_letto l = leggi_lavoro(std::string(uno_strato) + R"(
[[strato]]
spessore = 1
gamma = 20
c = 0
phi = 33
sotto_falda = true
)",
                                      "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  EXPECT_FALSE(l.dati.strati[0].dati.sotto_falda);
  EXPECT_TRUE(l.dati.strati[1].dati.sotto_falda);
}

// Each text is one layer file with one fault; the message names the file,
// the line and column where the fault is, and what is wrong.
TEST(LeggiLavoro, EachFaultWithItsPlace) {
  const struct {
    const char* testo;
    const char* messaggio;
  } casi[] = {
      {"[[strato]]\nspesore = 2\ngamma = 18\nc = 0\nphi = 30\n",
       "m.toml:2:1: strato 1: chiave sconosciuta spesore"},
      {"[[strato]]\nnome = \"a\"\nspessore = 2\ngamma = 18\nc = 0\nphi = 30\n\"x y\" = 1\n",
       "m.toml:7:1: strato 1 \"a\": chiave sconosciuta \"x y\""},
      {"[muri]\naltezza = 4\n", "m.toml:1:1: tabella sconosciuta [muri]"},
      {"[[fondazione]]\nb = 2\n", "m.toml:1:1: fondazione deve essere una tabella, non un array"},
      {"titolo = \"x\"\n", "m.toml:1:1: chiave sconosciuta titolo"},
      {"[sovraccarico]\nvalore = 1\ntipo = \"variabile\"\n[sovraccarico.x]\n",
       "m.toml:4:1: sovraccarico: chiave sconosciuta x"},
      {"sovraccarico = 3\n", "m.toml:1:1: sovraccarico deve essere una tabella, non un intero"},
      {"strato = 3\n",
       "m.toml:1:1: strato deve essere un array di tabelle ([[strato]]), non un intero"},
      {"strato = [1, 2]\n",
       "m.toml:1:1: strato deve essere un array di tabelle ([[strato]]), non un array di valori"},
      {"strato = []\n", "m.toml:1:1: strato vuoto: serve almeno uno strato"},
      {"[identificazione]\n",
       "m.toml: manca [[strato]]: serve almeno uno strato, dal piano "
       "campagna in giù"},
      {"[[strato]]\nspessore = \"2\"\ngamma = 18\nc = 0\nphi = 30\n",
       "m.toml:2:12: strato 1: spessore deve essere un numero, non una stringa"},
      {"[[strato]]\nnome = 3\nspessore = 2\ngamma = 18\nc = 0\nphi = 30\n",
       "m.toml:2:8: strato 1: nome deve essere una stringa, non un intero"},
      {"[[strato]]\nspessore = 2\ngamma = 18\nc = 0\nphi = 30\nsotto_falda = 1\n",
       "m.toml:6:15: strato 1: sotto_falda deve essere true o false, non un intero"},
      {"[[strato]]\nspessore = 2\ngamma = 18\nphi = 30\n", "m.toml:1:1: strato 1: c mancante"},
      {"[[strato]]\nspessore = 0\ngamma = 18\nc = 0\nphi = 30\n",
       "m.toml:2:12: strato 1: spessore 0 non positivo"},
      {"[[strato]]\nspessore = 2\ngamma = -18\nc = 0\nphi = 30\n",
       "m.toml:3:9: strato 1: gamma -18 non positivo"},
      {"[[strato]]\nspessore = 2\ngamma = 18\ngamma_saturo = 10\nc = 0\nphi = 30\n",
       "m.toml:4:16: strato 1: gamma_saturo 10 non superiore a 10 (peso dell'acqua)"},
      {"[[strato]]\nspessore = 2\ngamma = 9.5\nc = 0\nphi = 30\nsotto_falda = true\n",
       "m.toml:3:9: strato 1: gamma 9.5 non superiore a 10 (peso dell'acqua), lo strato è "
       "sotto falda"},
      {"[[strato]]\nspessore = 2\ngamma = 20\ngamma_saturo = 21\nc = 0\nphi = 30\n"
       "sotto_falda = true\n",
       "m.toml:4:16: strato 1: gamma_saturo con sotto_falda = true: gamma è già il peso saturo "
       "dello strato"},
      {"[[strato]]\nspessore = 2\ngamma = 18\nc = -1\nphi = 30\n",
       "m.toml:4:5: strato 1: c -1 negativa"},
      {"[[strato]]\nspessore = 2\ngamma = 18\nc = 0\nphi = 90\n",
       "m.toml:5:7: strato 1: phi 90 fuori da [0, 90)"},
      {"[[strato]]\nspessore = 2\ngamma = 18\nc = 0\nphi = -0.5\n",
       "m.toml:5:7: strato 1: phi -0.5 fuori da [0, 90)"},
      {"[[strato]]\nspessore = nan\ngamma = 18\nc = 0\nphi = 30\n",
       "m.toml:2:12: strato 1: spessore nan non finito"},
      {"[[strato]]\nspessore = 2\ngamma = 1e39\nc = 0\nphi = 30\n",
       "m.toml:3:9: strato 1: gamma 1e+39 fuori dai valori di un float"},
      {"[sovraccarico]\nvalore = -5\ntipo = \"variabile\"\n",
       "m.toml:2:10: sovraccarico: valore -5 negativo"},
      {"[sovraccarico]\nvalore = 5\n", "m.toml:1:1: sovraccarico: tipo mancante"},
      {"[sovraccarico]\nvalore = 5\ntipo = \"G2\"\n",
       "m.toml:3:8: sovraccarico: tipo \"G2\" non valido: \"permanente\" o \"variabile\""},
      {"[sovraccarico]\nvalore = 5\ntipo = \"variabile\"\npsi2 = 1.5\n",
       "m.toml:4:8: sovraccarico: psi2 1.5 fuori da [0, 1]"},
      {"[sovraccarico]\nvalore = 5\ntipo = \"permanente\"\npsi2 = 0.3\n",
       "m.toml:4:8: sovraccarico: psi2 con tipo \"permanente\": ψ2 vale solo per un carico "
       "variabile"},
      {"[falda]\nprofondita = -1\n",
       "m.toml:2:14: falda: profondita -1 negativa: la falda sarebbe sopra il piano campagna"},
      {"[falda]\nprofondita = 1\n[[strato]]\nspessore = 2\ngamma = 18\ngamma_saturo = 20\n"
       "c = 0\nphi = 30\n[[strato]]\nspessore = 2\ngamma = 20\nc = 0\nphi = 30\n"
       "sotto_falda = false\n",
       "m.toml:14:1: strato 2: sotto_falda insieme a [falda]: la falda si dà in uno solo dei "
       "due modi"},
      {"[sisma]\nag = 0.18\nf0 = 2.4\nsuolo = \"C\"\ntopografia = \"T1\"\nkh = 0.1\n",
       "m.toml:6:1: sisma: kh insieme a ag: il sito (ag, f0, suolo, topografia) o i "
       "coefficienti (kh), non entrambi"},
      {"[sisma]\nkv = 0.05\nag = 0.18\n",
       "m.toml:3:1: sisma: ag insieme a kv: il sito (ag, f0, suolo, topografia) o i "
       "coefficienti (kh), non entrambi"},
      {"[sisma]\n",
       "m.toml:1:1: sisma: vuota: il sito (ag, f0, suolo, topografia) o i coefficienti (kh)"},
      {"[sisma]\nag = 0\nf0 = 2.4\nsuolo = \"C\"\ntopografia = \"T1\"\n",
       "m.toml:2:6: sisma: ag 0 fuori da (0, 2]"},
      {"[sisma]\nag = 2.5\nf0 = 2.4\nsuolo = \"C\"\ntopografia = \"T1\"\n",
       "m.toml:2:6: sisma: ag 2.5 fuori da (0, 2]"},
      {"[sisma]\nag = 0.1\nf0 = 0.5\nsuolo = \"C\"\ntopografia = \"T1\"\n",
       "m.toml:3:6: sisma: f0 0.5 fuori da [1, 5]"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"F\"\ntopografia = \"T1\"\n",
       "m.toml:4:9: sisma: suolo \"F\" non valido: A, B, C, D o E"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T5\"\n",
       "m.toml:5:14: sisma: topografia \"T5\" non valido: T1, T2, T3 o T4"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nstato = \"SLU\"\n",
       "m.toml:6:9: sisma: stato \"SLU\" non valido: SLV o SLD"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nvn = 50\n"
       "classe_uso = \"V\"\n",
       "m.toml:7:14: sisma: classe_uso \"V\" non valido: I, II, III o IV"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nst = 0.9\n",
       "m.toml:6:6: sisma: st 0.9 minore di 1"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nvn = 50\n",
       "m.toml:6:1: sisma: vn senza classe_uso: VR = VN · CU le vuole entrambe"},
      {"[sisma]\nag = 0.1\nf0 = 2\ntopografia = \"T2\"\n", "m.toml:1:1: sisma: suolo mancante"},
      // T2's crest value is 1.2 (Tab. 3.2.V)
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nst = 1.3\n",
       "m.toml:6:6: sisma: st 1.3 maggiore di 1.2, il valore in cresta di T2"},
      {"[sisma]\nag = 0.1\nf0 = 2\nsuolo = \"B\"\ntopografia = \"T2\"\nvn = 5\n"
       "classe_uso = \"II\"\n",
       "m.toml:6:6: sisma: vn 5 fuori da [10, 1000]"},
      // E, ag 2, F0 1: SS = 2 - 1.1 * 2 = -0.2, held at 1; amax = 1 * 1.4 * 2 =
      // 2.8 (T4); kh = 0.38 * 2.8 = 1.064
      {"[sisma]\nag = 2\nf0 = 1\nsuolo = \"E\"\ntopografia = \"T4\"\n",
       "m.toml:2:1: sisma: kh ricavato dal sito fuori dall'intervallo di kh, [0, 1): 1.0640"},
      {"[sisma]\nkh = 1\n", "m.toml:2:6: sisma: kh 1 fuori da [0, 1)"},
      {"[sisma]\nkh = 0.1\nkv_ribaltamento = 0.05\n",
       "m.toml:3:19: sisma: kv_ribaltamento senza kh_ribaltamento"},
      {"[calcolo]\npi = \"3.1416\"\n",
       "m.toml:2:6: calcolo: pi \"3.1416\" non valido: \"esatto\" o \"3.14\""},
      {"[calcolo]\nfessure = \"bagnate\"\n",
       "m.toml:2:11: calcolo: fessure \"bagnate\" non valido: \"asciutte\" o \"piene d'acqua\""},
      {"[calcolo]\nntc = \"si\"\n",
       "m.toml:2:7: calcolo: ntc deve essere true o false, non una stringa"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    // Every text but the one without layers gets a sound layer at its end,
    // so that its own fault is the only one.
    const bool senza_strati =
        std::string_view(c.testo).find("strato") == std::string_view::npos &&
        std::string_view(c.messaggio).find("manca [[strato]]") == std::string_view::npos;
    const std::string testo =
        std::string(c.testo) + (senza_strati ? "\n" + std::string(uno_strato) : "");
    EXPECT_EQ(rifiuto(testo), c.messaggio);
  }
}

// The example of the message form: the water table at 5 m crosses the
// third layer, which has no saturated unit weight; its header is line 14.
TEST(LeggiLavoro, ALayerBelowTheWaterTableWithoutGammaSaturo) {
  const char* testo = R"([falda]
profondita = 5

[[strato]]
spessore = 2
gamma = 18
c = 0
phi = 30
[[strato]]
spessore = 2
gamma = 19
c = 5
phi = 25
[[strato]]
nome = "ghiaia"
spessore = 3
gamma = 19
c = 0
phi = 38
)";
  EXPECT_EQ(rifiuto(testo),
            "m.toml:14:1: strato 3 \"ghiaia\": gamma_saturo mancante, lo strato è sotto la falda");
  // At 7 m, its bottom, the table leaves every layer above it.
  std::string asciutto = testo;
  asciutto.replace(asciutto.find("= 5"), 3, "= 7");
  EXPECT_EQ(rifiuto(asciutto), "");
}

// Floats 100 m down lie 7.63e-6 m apart: a table 3.5e-6 m below the
// boundary is read as the float 100, the boundary itself, and cuts nothing.
// Compared in double it would leave a 3.5e-6 m piece, thicker than 1e-6.
TEST(LeggiLavoro, TheDepthIsAFloatBeforeItMeetsTheBoundaries) {
  const lavoro_letto l = leggi_lavoro(R"([falda]
profondita = 100.0000035
[[strato]]
spessore = 100
gamma = 18
gamma_saturo = 20
c = 0
phi = 30
[[strato]]
spessore = 10
gamma = 18
gamma_saturo = 20
c = 0
phi = 30
)",
                                      "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  EXPECT_EQ(l.dati.falda, 100.0f);
  const auto taglio = taglia_alla_falda(strati_dichiarati(l.dati), l.dati.falda);
  const auto& r = std::get<strati_alla_falda>(taglio);
  ASSERT_EQ(r.strati.size(), 2u);
  EXPECT_EQ(r.strati[0].sotto_falda, 0);
  EXPECT_EQ(r.strati[1].sotto_falda, 1);
}

// The wall of the issue's example, every key written: the stem 5.0 high,
// 0.30 to 0.60 thick, toe 0.80, heel 2.40, footing 0.60 (lines 1 to 10);
// its foundation soil (lines 11 to 17); one layer after them.
constexpr std::string_view muro_intero = R"([muro]
altezza = 5.0
spessore_testa = 0.30
spessore_base = 0.60
punta = 0.80
tallone = 2.40
spessore_fondazione = 0.60
gamma_cls = 24
interramento = 0.9
falda_valle = 0.3
[fondazione]
gamma = 19.0
gamma_saturo = 20.0
c = 0.0
phi = 30.0
attrito_base = 28
adesione = 5
)";

// Deep enough for the wall's virtual back, H = 5.6 m.
constexpr std::string_view strato_fino_al_dorso = R"([[strato]]
spessore = 6
gamma = 18
c = 0
phi = 30
)";

std::string con_muro(std::string_view muro) {
  return std::string(muro) + std::string(strato_fino_al_dorso);
}

// The text of muro_intero with the line that begins with chiave replaced by
// riga (dropped when riga is empty).
std::string muro_con(std::string_view chiave, std::string_view riga) {
  std::string t(muro_intero);
  const std::size_t p = t.find("\n" + std::string(chiave) + " =") + 1;
  t.replace(p, t.find('\n', p) + 1 - p, riga.empty() ? "" : std::string(riga) + "\n");
  return t;
}

TEST(LeggiLavoro, TheWallAndItsFoundationSoil) {
  const lavoro_letto l = leggi_lavoro(con_muro(muro_intero), "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  ASSERT_TRUE(l.dati.muro);
  const muro& m = l.dati.muro->geometria;
  EXPECT_EQ(m.altezza, 5.0f);
  EXPECT_EQ(m.spessore_testa, 0.30f);
  EXPECT_EQ(m.spessore_base, 0.60f);
  EXPECT_EQ(m.punta, 0.80f);
  EXPECT_EQ(m.tallone, 2.40f);
  EXPECT_EQ(m.spessore_fondazione, 0.60f);
  EXPECT_EQ(m.gamma_cls, 24.0f);
  EXPECT_EQ(m.interramento, 0.9f);
  EXPECT_EQ(m.falda_valle, 0.3f);
  const fondazione& f = l.dati.muro->terreno;
  EXPECT_EQ(f.gamma, 19.0f);
  EXPECT_EQ(f.gamma_saturo, 20.0f);
  EXPECT_EQ(f.c, 0.0f);
  EXPECT_EQ(f.phi, 30.0f);
  EXPECT_EQ(f.attrito_base, 28.0f);
  EXPECT_EQ(f.adesione, 5.0f);
  // Without the wall the job has none.
  EXPECT_FALSE(leggi_lavoro(uno_strato, "m.toml").dati.muro);
}

TEST(LeggiLavoro, TheWallsDefaults) {
  std::string t(muro_intero);
  for (const char* k :
       {"gamma_cls", "interramento", "falda_valle", "gamma_saturo", "attrito_base", "adesione"}) {
    const std::size_t p = t.find(std::string("\n") + k + " =") + 1;
    t.erase(p, t.find('\n', p) + 1 - p);
  }
  const lavoro_letto l = leggi_lavoro(con_muro(t), "m.toml");
  ASSERT_FALSE(l.errore) << l.errore->messaggio();
  const muro_del_lavoro& w = *l.dati.muro;
  EXPECT_EQ(w.geometria.gamma_cls, 25.0f);
  EXPECT_FALSE(w.geometria.interramento);
  EXPECT_EQ(interramento_di(w.geometria), 0.60f);  // the footing's thickness
  EXPECT_FALSE(w.geometria.falda_valle);
  EXPECT_FALSE(w.terreno.gamma_saturo);
  EXPECT_FALSE(w.terreno.attrito_base);
  EXPECT_EQ(attrito_base_di(w.terreno), 30.0f);  // phi
  EXPECT_EQ(w.terreno.adesione, 0.0f);
}

// Each text is muro_intero with one fault; the message and the place.
TEST(LeggiLavoro, EachFaultOfTheWallWithItsPlace) {
  const struct {
    std::string testo;
    const char* messaggio;
  } casi[] = {
      {muro_con("altezza", "altezza = 0"), "m.toml:2:11: muro: altezza 0 non positiva"},
      {muro_con("altezza", ""), "m.toml:1:1: muro: altezza mancante"},
      {muro_con("altezza", "altezza = \"5\""),
       "m.toml:2:11: muro: altezza deve essere un numero, non una stringa"},
      {muro_con("altezza", "altezza = inf"), "m.toml:2:11: muro: altezza inf non finito"},
      {muro_con("altezza", "h = 5"), "m.toml:2:1: muro: chiave sconosciuta h"},
      {muro_con("spessore_testa", "spessore_testa = -0.3"),
       "m.toml:3:18: muro: spessore_testa -0.3 non positivo"},
      {muro_con("spessore_testa", "spessore_testa = 0.7"),
       "m.toml:3:18: muro: spessore_testa 0.7 maggiore di spessore_base 0.6: il fusto si "
       "allarga verso il basso"},
      {muro_con("spessore_base", "spessore_base = 0"),
       "m.toml:4:17: muro: spessore_base 0 non positivo"},
      {muro_con("punta", "punta = -0.1"), "m.toml:5:9: muro: punta -0.1 negativa"},
      {muro_con("tallone", "tallone = 0"), "m.toml:6:11: muro: tallone 0 non positivo"},
      {muro_con("spessore_fondazione", "spessore_fondazione = 0"),
       "m.toml:7:23: muro: spessore_fondazione 0 non positivo"},
      {muro_con("gamma_cls", "gamma_cls = 0"), "m.toml:8:13: muro: gamma_cls 0 non positivo"},
      {muro_con("interramento", "interramento = -1"),
       "m.toml:9:16: muro: interramento -1 negativo"},
      {muro_con("falda_valle", "falda_valle = -0.5"),
       "m.toml:10:15: muro: falda_valle -0.5 negativa"},
      {muro_con("gamma", "gamma = 0"), "m.toml:12:9: fondazione: gamma 0 non positivo"},
      {muro_con("gamma_saturo", "gamma_saturo = 9"),
       "m.toml:13:16: fondazione: gamma_saturo 9 non superiore a 10 (peso dell'acqua)"},
      {muro_con("c", "c = -2"), "m.toml:14:5: fondazione: c -2 negativa"},
      {muro_con("c", ""), "m.toml:11:1: fondazione: c mancante"},
      {muro_con("phi", "phi = 90"), "m.toml:15:7: fondazione: phi 90 fuori da [0, 90)"},
      {muro_con("attrito_base", "attrito_base = -1"),
       "m.toml:16:16: fondazione: attrito_base -1 negativo"},
      {muro_con("attrito_base", "attrito_base = 31"),
       "m.toml:16:16: fondazione: attrito_base 31 maggiore di phi 30"},
      {muro_con("adesione", "adesione = -5"), "m.toml:17:12: fondazione: adesione -5 negativa"},
      {muro_con("adesione", "attrito = 20"), "m.toml:17:1: fondazione: chiave sconosciuta attrito"},
      // The two tables go together.
      {std::string(muro_intero.substr(0, muro_intero.find("[fondazione]"))),
       "m.toml:1:1: muro senza [fondazione]: servono i dati del terreno sotto la fondazione"},
      {std::string(muro_intero.substr(muro_intero.find("[fondazione]"))),
       "m.toml:1:1: fondazione senza [muro]: il terreno di fondazione vale solo con un muro"},
      {"muro = 3\n" + std::string(muro_intero.substr(muro_intero.find("[fondazione]"))),
       "m.toml:1:1: muro deve essere una tabella, non un intero"},
      // kh given counts as the SLV, and the wall's overturning wants its own.
      {std::string(muro_intero) + "[sisma]\nkh = 0.1\n",
       "m.toml:18:1: sisma: kh_ribaltamento mancante: con [muro] e kh dato, la verifica a "
       "ribaltamento vuole il suo coefficiente"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(rifiuto(con_muro(c.testo)), c.messaggio);
  }
  // A sound wall over layers that stop above its virtual back: the layers
  // reach 2 m, H = altezza 5 + spessore_fondazione 0.6.
  EXPECT_EQ(rifiuto(std::string(muro_intero) + std::string(uno_strato)),
            "m.toml:1:1: gli strati arrivano a 2 m di profondità, meno dell'altezza del dorso "
            "virtuale del muro H = 5.6 m (altezza + spessore_fondazione)");
  // A wall too low for any layer: H under the thinnest piece a cut makes.
  std::string basso = muro_con("altezza", "altezza = 0.0000001");
  basso = basso.replace(basso.find("spessore_fondazione = 0.60"), 26, "spessore_fondazione = 1e-7");
  basso = basso.replace(basso.find("spessore_testa = 0.30"), 21, "spessore_testa = 1e-7");
  basso = basso.replace(basso.find("spessore_base = 0.60"), 20, "spessore_base = 1e-7");
  EXPECT_EQ(rifiuto(basso + std::string(uno_strato)),
            "m.toml:1:1: muro: H = altezza + spessore_fondazione = 2e-07 m, meno di 0.000001 m: "
            "nessuno strato da sostenere");
  // A water table inside them counts its two pieces: 3.5 + 2.1 = 5.6 reaches H.
  EXPECT_FALSE(leggi_lavoro(std::string(muro_intero) +
                                "[falda]\nprofondita = 3.5\n"
                                "[[strato]]\nspessore = 5.6\ngamma = 18\ngamma_saturo = 20\n"
                                "c = 0\nphi = 30\n",
                            "m.toml")
                   .errore);
}

TEST(MotivoStratiCorti, BothDepths) {
  EXPECT_EQ(motivo_strati_corti({6.6f, 6.5f}),
            "gli strati arrivano a 6.5 m di profondità, meno dell'altezza del dorso virtuale "
            "del muro H = 6.6 m (altezza + spessore_fondazione)");
}

TEST(LeggiLavoro, TheFirstFaultInTheTextOfTheFirstKind) {
  // Two faults of content: the earlier one.
  EXPECT_EQ(rifiuto("[[strato]]\nspessore = 2\ngamma = 18\nc = -1\nphi = 95\n"),
            "m.toml:4:5: strato 1: c -1 negativa");
  // A misspelt key later in the text is answered before the range it leaves
  // without a value: "phi" missing is a consequence of "ph".
  EXPECT_EQ(rifiuto("[[strato]]\nspessore = -2\ngamma = 18\nc = 0\nph = 30\n"),
            "m.toml:5:1: strato 1: chiave sconosciuta ph");
}

TEST(LeggiLavoro, SyntaxErrorsGiveToml_sPlace) {
  const struct {
    const char* testo;
    const char* inizio;
  } casi[] = {
      {"[[strato]]\nspessore = 2\nspessore = 3\n", "m.toml:3:"},  // a key given twice
      {"[[strato]]\nspessore = \n", "m.toml:2:"},                 // no value
      {"[[strato]\n", "m.toml:1:"},                               // an unclosed header
      {"a = \"\x01\"\n", "m.toml:1:"},                            // a raw control character
      {"a = \"\xff\"\n", "m.toml:1:"},                            // not UTF-8
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    const std::string m = rifiuto(c.testo);
    EXPECT_EQ(m.rfind(c.inizio, 0), 0u) << m;
    EXPECT_NE(m.find(": non è TOML valido ("), std::string::npos) << m;
    EXPECT_EQ(m.find_first_of("\x01\xff"), std::string::npos) << m;
  }
}

// Code points that toml++ 3.3.0 tests as blanks into a path it marks as
// unreachable: a byte-flipped byte-order mark (U+FEFB), U+00A7 after the
// backslash that ends a line of a multi-line string, U+00A7 after a value,
// U+032A alone, U+3001 after a key. Each is read to an answer, and the
// sanitizers' build would stop at the undefined behaviour.
TEST(LeggiLavoro, NonAsciiWhereABlankMayStand) {
  const struct {
    const char* testo;
    const char* messaggio;
  } casi[] = {
      {"\xEF\xBB\xBB[falda]\n", "m.toml:1:1: non è TOML valido ("},
      {"s = \"\"\"\\\n\xC2\xA7\"\"\"\n", "m.toml:1:1: chiave sconosciuta s"},
      {"x = 1\xC2\xA7\n", "m.toml:1:6: non è TOML valido ("},
      {"\xCC\xAA", "m.toml:1:1: non è TOML valido ("},
      {"x\xE3\x80\x81= 1\n", "m.toml:1:2: non è TOML valido ("},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    const std::string m = rifiuto(c.testo);
    EXPECT_EQ(m.substr(0, std::string_view(c.messaggio).size()), c.messaggio) << m;
  }
}

// A name holding control characters is shown with them escaped, as a TOML
// basic string writes them: ESC (U+001B), a C1 control (U+009B, the CSI a
// terminal obeys), a quote and a backslash.
TEST(LeggiLavoro, NamesInMessagesAreSafeOnATerminal) {
  const std::string m = rifiuto(
      "[[strato]]\nnome = \"a\\u001b[2J\\u009b\\\"\\\\è\"\nspessore = 0\ngamma = 18\nc = 0\nphi = "
      "30\n");
  EXPECT_EQ(m, "m.toml:3:12: strato 1 \"a\\u001B[2J\\u009B\\\"\\\\è\": spessore 0 non positivo");
}

TEST(LeggiLavoro, TooManyLayers) {
  std::string testo;
  for (int i = 0; i < massimo_strati; ++i) testo += uno_strato;
  EXPECT_EQ(rifiuto(testo), "");
  // uno_strato is five lines: layer 500 begins on line 5 x 499 + 1.
  EXPECT_EQ(rifiuto(testo + std::string(uno_strato)),
            "m.toml:2496:1: strato 500: troppi strati, al più 499");
  // With a water table through layer 1 of 499 (at 1 m of its 2), the cut
  // makes 500 records.
  const std::string falda = "[falda]\nprofondita = 1\n";
  std::string tagliato = falda + testo;
  for (std::size_t p = tagliato.find("gamma = 18\nc"); p != std::string::npos;
       p = tagliato.find("gamma = 18\nc", p + 1))
    tagliato.replace(p, 11, "gamma = 18\ngamma_saturo = 20\n");
  EXPECT_EQ(rifiuto(tagliato),
            "m.toml:3:1: strato 1: tagliato dalla falda, gli strati diventano "
            "più di 499");
}

TEST(LeggiLavoro, TheSizeBound) {
  // Padded with a comment to the bound, the file is read; a byte more and
  // it is refused unread.
  std::string testo(uno_strato);
  testo += "#";
  testo.append(dimensione_massima_file - testo.size() - 1, 'x');
  testo += "\n";
  ASSERT_EQ(testo.size(), dimensione_massima_file);
  EXPECT_EQ(rifiuto(testo), "");
  EXPECT_EQ(rifiuto(testo + "\n"), "m.toml: supera 1 MiB: non è un file di lavoro");
}

TEST(NomeDelRecord, PiecesOfACutLayerAndUnnamedLayers) {
  lavoro_dichiarato d;
  d.strati.push_back({"argilla", {}});
  d.strati.push_back({"", {}});
  EXPECT_EQ(nome_del_record(d, {0, pezzo_strato::intero}), "argilla");
  EXPECT_EQ(nome_del_record(d, {0, pezzo_strato::sopra_falda}), "argilla (sopra falda)");
  EXPECT_EQ(nome_del_record(d, {0, pezzo_strato::sotto_falda}), "argilla (sotto falda)");
  EXPECT_EQ(nome_del_record(d, {1, pezzo_strato::sotto_falda}), "strato 2 (sotto falda)");
}

// Every document shows the identification whole, the diagram cut: each text
// is as long as a title on the command line may be, counted as shown.
TEST(FileLavoro, AnIdentificationTextHasAtMost4096Characters) {
  const std::string strato = "[[strato]]\nspessore = 1\ngamma = 18\nc = 0\nphi = 30\n";
  const std::string lungo(4096, 'x');
  EXPECT_FALSE(
      leggi_lavoro("[identificazione]\nluogo = \"" + lungo + "\"\n" + strato, "m.toml").errore);
  // 4096 "è" are 8192 bytes but 4096 characters; one more is too many
  std::string accenti;
  for (int i = 0; i < 4097; ++i) accenti += "è";
  const auto l =
      leggi_lavoro("[identificazione]\nprogettista = \"" + accenti + "\"\n" + strato, "m.toml");
  ASSERT_TRUE(l.errore);
  EXPECT_EQ(l.errore->messaggio(),
            "m.toml:2:15: identificazione: progettista di 4097 caratteri: al massimo 4096");
  // a layer's name likewise: the workbook's writer takes each as an argument
  EXPECT_FALSE(leggi_lavoro("[[strato]]\nnome = \"" + lungo +
                                "\"\nspessore = 2\ngamma = 18\nc = 0\nphi = 30\n",
                            "m.toml")
                   .errore);
  const auto nome = leggi_lavoro(
      "[[strato]]\nnome = \"" + accenti + "\"\nspessore = 2\ngamma = 18\nc = 0\nphi = 30\n",
      "m.toml");
  ASSERT_TRUE(nome.errore);
  // the layer named in the message as every message about it names it
  EXPECT_EQ(nome.errore->messaggio(),
            "m.toml:2:8: strato 1 \"" + accenti + "\": nome di 4097 caratteri: al massimo 4096");
}

}  // namespace
