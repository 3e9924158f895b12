// A job file's declarations mapped into the request its documents are made
// from, and a layer set written as a job file.

#include "files/lavoro_del_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <variant>

#include "files/file_lavoro.h"
#include "files/formato.h"
#include "model/ricalcolo.h"

namespace {

lavoro_dichiarato letto(std::string_view testo) {
  lavoro_letto l = leggi_lavoro(testo, "m.toml");
  EXPECT_FALSE(l.errore) << l.errore->messaggio();
  return l.dati;
}

// 4 m of sand (gamma 18, gamma_saturo 20, phi 30) under q 10, the water
// table 2.5 m down.
constexpr std::string_view sabbia =
    "[identificazione]\ntitolo = \"Muro\\u001b\"\nluogo = \"Vicenza\"\n"
    "[sovraccarico]\nvalore = 10\ntipo = \"variabile\"\npsi2 = 0.3\n"
    "[falda]\nprofondita = 2.5\n"
    "[[strato]]\nnome = \"sabbia\"\nspessore = 4\ngamma = 18\ngamma_saturo = 20\nc = 0\nphi = 30\n"
    "[sisma]\nkh = 0.2\n"
    "[calcolo]\nntc = true\npi = \"3.14\"\nfessure = \"piene d'acqua\"\n";

TEST(LavoroDelFile, TheLayersAreCutAndComputedUnderTheDeclaredSurcharge) {
  identificazione id;
  id.file = "m.toml";
  const lavoro l = lavoro_del_file(letto(sabbia), id);
  EXPECT_EQ(l.id.titolo, "Muro?");  // made safe to show
  EXPECT_EQ(l.id.opera.luogo, "Vicenza");
  EXPECT_EQ(l.id.file, "m.toml");
  EXPECT_EQ(l.strati.sovraccarico, 10.0f);
  ASSERT_EQ(l.strati.strati.size(), 2u);
  const terreno &sopra = l.strati.strati[0], &sotto = l.strati.strati[1];
  EXPECT_EQ(sopra.potenza, 2.5f);
  EXPECT_EQ(sopra.gamma, 18.0f);
  EXPECT_EQ(sopra.sotto_falda, 0);
  EXPECT_EQ(sotto.potenza, 1.5f);
  EXPECT_EQ(sotto.gamma, 20.0f);
  EXPECT_EQ(sotto.sotto_falda, 1);
  // sv = 10 + 18 * 2.5 = 55, then 55 + 20 * 1.5 = 85; ka = tan^2(30 *
  // 3.14 / 180) = 0.33292485, 0.332925 to the six decimals a layer file
  // keeps; below the table sa2 = ka (85 - 15) + 15 = 38.304739
  EXPECT_EQ(sopra.sv, 55.0f);
  EXPECT_EQ(sotto.sv, 85.0f);
  EXPECT_EQ(sopra.ka, 0.332925f);
  EXPECT_EQ(sopra.sa1, std::strtof("3.329248", nullptr));  // 10 ka, as "%f" keeps it
  EXPECT_EQ(sotto.sa2, std::strtof("38.304739", nullptr));
  EXPECT_TRUE(l.sezioni.ntc);
  EXPECT_EQ(l.calcolo.pi, pi_greco::tre_e_quattordici);
  EXPECT_TRUE(l.calcolo.fessure_piene);
  EXPECT_EQ(l.natura_sovraccarico, natura_carico::variabile);
  ASSERT_TRUE(l.sezioni.sisma);
  const dati_sismici& s = *l.sezioni.sisma;
  const auto& k = std::get<coefficienti_del_progettista>(s.origine);
  EXPECT_EQ(k.muro.kh, 0.2);  // each the decimal as a double
  EXPECT_EQ(k.muro.kv, 0.1);  // 0.5 kh
  EXPECT_FALSE(k.muro.kv_dato);
  EXPECT_FALSE(k.ribaltamento);
  EXPECT_EQ(s.psi2, 0.3);
  EXPECT_TRUE(s.psi2_dato && s.dal_file && s.psi2_dal_file);
  ASSERT_TRUE(l.dichiarato);
  const dati_del_lavoro& d = *l.dichiarato;
  EXPECT_EQ(d.falda, 2.5f);
  EXPECT_EQ(d.psi2, 0.3);
  ASSERT_EQ(d.strati.size(), 2u);
  EXPECT_EQ(d.strati[0].nome, "sabbia (sopra falda)");
  EXPECT_EQ(d.strati[1].nome, "sabbia (sotto falda)");
  EXPECT_EQ(d.strati[1].gamma, 18.0f);
  EXPECT_EQ(d.strati[1].gamma_saturo, 20.0f);
}

// A permanent surcharge enters the seismic combination in full; the site
// goes over as it is; without [calcolo] pi is the exact one.
TEST(LavoroDelFile, APermanentLoadIsTakenInFull) {
  const lavoro l = lavoro_del_file(
      letto("[sovraccarico]\nvalore = 5\ntipo = \"permanente\"\n"
            "[[strato]]\nspessore = 2\ngamma = 19\nc = 5\nphi = 25\nsotto_falda = true\n"
            "[sisma]\nag = 0.2\nf0 = 2.5\nsuolo = \"B\"\ntopografia = \"T2\"\nst = 1.1\n"),
      {});
  EXPECT_EQ(l.natura_sovraccarico, natura_carico::permanente);
  EXPECT_EQ(l.calcolo.pi, pi_greco::esatto);
  ASSERT_TRUE(l.sezioni.sisma);
  EXPECT_EQ(l.sezioni.sisma->psi2, 1.0f);
  EXPECT_FALSE(l.sezioni.sisma->psi2_dato);
  const sito& s = std::get<sito>(l.sezioni.sisma->origine);
  EXPECT_EQ(s.suolo, categoria_sottosuolo::b);
  EXPECT_EQ(s.topografia, categoria_topografica::t2);
  EXPECT_EQ(s.st, 1.1);
  // a layer declared under the water table: its gamma is the saturated one
  EXPECT_EQ(l.dichiarato->strati[0].gamma, std::nullopt);
  EXPECT_EQ(l.dichiarato->strati[0].gamma_saturo, 19.0f);
  EXPECT_EQ(l.dichiarato->strati[0].nome, "strato 1");
  // sv = 5 + 19 * 2 = 43, whatever pi
  EXPECT_EQ(l.strati.strati[0].sv, 43.0f);
}

TEST(LavoroDelFile, ALayerSetAsAJobFile) {
  terreno a, b;
  a.potenza = 1.5f, a.gamma = 18, a.coesione = 0, a.attrito = 30;
  b.potenza = 2, b.gamma = 20.5f, b.coesione = 2.25f, b.attrito = 32, b.sotto_falda = 1;
  const terreno strati[] = {a, b};
  EXPECT_EQ(testo_lavoro_di_strati(strati, 12.5f, "da x.dat"),
            "# da x.dat\n\n[sovraccarico]\nvalore = 12.5\ntipo = \"variabile\"\n"
            "\n[[strato]]\nspessore = 1.5\ngamma = 18\nc = 0\nphi = 30\n"
            "\n[[strato]]\nspessore = 2\ngamma = 20.5\nc = 2.25\nphi = 32\nsotto_falda = true\n"
            "\n[calcolo]\npi = \"3.14\"\n");
}

}  // namespace

// The workbook's writer reads the layers of a job as a layer file: every
// value must come back as the float spinta used, however many digits it
// has (a layer file's six decimals would make 1.4000001 m 1.4 m, and four
// such layers stop short of a wall's H = 5.6 m). With pi itself the results
// it gets are those of 3.14, which its check of the records wants.
TEST(LavoroDelFile, TheWorkbooksLayersAreExact) {
  const std::string strati =
      "[sovraccarico]\nvalore = 10.123457\ntipo = \"variabile\"\n"
      "[[strato]]\nspessore = 1.4000001\ngamma = 18.123457\nc = 1.0000001\nphi = 30.000001\n"
      "[[strato]]\nspessore = 0.1\ngamma = 19\nc = 0\nphi = 33\n";
  for (const char* pi : {"\"3.14\"", "\"esatto\""}) {
    SCOPED_TRACE(pi);
    const lavoro l = lavoro_del_file(letto(strati + "[calcolo]\npi = " + pi + "\n"), {});
    const strati_letti letti = leggi_file_strati(testo_strati_per_il_foglio(l));
    ASSERT_TRUE(letti.errore.riuscito());
    ASSERT_EQ(letti.strati.size(), l.strati.strati.size());
    const bool tre_e_quattordici = l.calcolo.pi == pi_greco::tre_e_quattordici;
    const stratigrafia attesi =
        tre_e_quattordici ? l.strati : ricalcolata(l.strati.strati, l.strati.sovraccarico);
    for (std::size_t i = 0; i < letti.strati.size(); ++i) {
      const terreno &a = letti.strati[i], &b = attesi.strati[i];
      EXPECT_EQ(a.potenza, b.potenza);
      EXPECT_EQ(a.gamma, b.gamma);
      EXPECT_EQ(a.coesione, b.coesione);
      EXPECT_EQ(a.attrito, b.attrito);
      EXPECT_EQ(a.ka, b.ka);
      EXPECT_EQ(a.sv, b.sv);
      EXPECT_EQ(a.sa1, b.sa1);
      EXPECT_EQ(a.sa2, b.sa2);
      EXPECT_EQ(a.sotto_falda, b.sotto_falda);
    }
    EXPECT_EQ(letti.strati[0].potenza, 1.4000001f);
    EXPECT_EQ(letti.strati[0].gamma, 18.123457f);
  }
}
