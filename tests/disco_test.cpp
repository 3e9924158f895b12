#include "files/disco.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/processo.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> contenuto(const fs::path& d) {
  std::vector<std::string> nomi;
  for (const auto& e : fs::directory_iterator(d)) nomi.push_back(e.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

mode_t permessi(const fs::path& p) {
  struct stat st;
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

class Salvataggio : public ::testing::Test {
 protected:
  fs::path file(const char* nome) const { return cartella_.percorso() / nome; }
  cartella_temporanea cartella_;
};

TEST_F(Salvataggio, ReplacesTheWholeContent) {
  scrivi_tutto(file("a.dat"), std::string(5000, 'x'));
  ASSERT_TRUE(salva_file(file("a.dat"), "END\r\n"));
  EXPECT_EQ(leggi_tutto(file("a.dat")), "END\r\n");
  EXPECT_EQ(contenuto(cartella_.percorso()), std::vector<std::string>{"a.dat"});
}

TEST_F(Salvataggio, NewFileGetsTheUsualPermissions) {
  const mode_t prima = ::umask(027);
  const bool salvato = salva_file(file("nuovo.dat"), "END\r\n");
  ::umask(prima);
  ASSERT_TRUE(salvato);
  EXPECT_EQ(permessi(file("nuovo.dat")), 0640u);
}

TEST_F(Salvataggio, ReplacedFileKeepsItsPermissions) {
  scrivi_tutto(file("a.dat"), "old");
  fs::permissions(file("a.dat"), fs::perms(0604));
  ASSERT_TRUE(salva_file(file("a.dat"), "END\r\n"));
  EXPECT_EQ(permessi(file("a.dat")), 0604u);
}

TEST_F(Salvataggio, SymbolicLinkStaysAndItsTargetIsReplaced) {
  fs::create_directory(file("dati"));
  scrivi_tutto(file("dati/vero.dat"), "old");
  fs::create_symlink("dati/vero.dat", file("link.dat"));
  ASSERT_TRUE(salva_file(file("link.dat"), "END\r\n"));
  EXPECT_TRUE(fs::is_symlink(file("link.dat")));
  EXPECT_EQ(leggi_tutto(file("dati/vero.dat")), "END\r\n");
  EXPECT_EQ(contenuto(file("dati")), std::vector<std::string>{"vero.dat"});
}

TEST_F(Salvataggio, FailuresLeaveTheOldFileAndNoTemporary) {
  scrivi_tutto(file("a.dat"), "old");
  fs::create_directory(file("sub.dat"));
  EXPECT_FALSE(salva_file(file("manca/x.dat"), "END\r\n"));
  EXPECT_FALSE(salva_file(file("sub.dat"), "END\r\n"));      // a directory
  EXPECT_FALSE(salva_file(file("a.dat/x.dat"), "END\r\n"));  // through a file
  EXPECT_EQ(leggi_tutto(file("a.dat")), "old");
  EXPECT_EQ(contenuto(cartella_.percorso()), (std::vector<std::string>{"a.dat", "sub.dat"}));
  EXPECT_TRUE(fs::is_empty(file("sub.dat")));
}

constexpr int esito_non_eseguito = 77;

// Runs salva_file in a child process; as root the child first becomes the
// unprivileged user "nobody", since root may write into any directory.
// Returns the child's exit status: 1 saved, 0 refused.
int salva_senza_privilegi(const fs::path& nome, const std::string& testo) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    constexpr uid_t nobody = 65534;
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
      ::_exit(esito_non_eseguito);
    ::_exit(salva_file(nome, testo) ? 1 : 0);
  }
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

TEST_F(Salvataggio, DirectoryWithoutWritePermission) {
  fs::permissions(cartella_.percorso(), fs::perms(0755));
  fs::create_directory(file("sola"));
  scrivi_tutto(file("sola/a.dat"), "old");
  fs::permissions(file("sola/a.dat"), fs::perms(0666));
  fs::permissions(file("sola"), fs::perms(0555));
  const int esito = salva_senza_privilegi(file("sola/a.dat"), "END\r\n");
  if (esito == esito_non_eseguito) GTEST_SKIP() << "cannot drop root privileges here";
  EXPECT_EQ(esito, 0) << "saved into a directory without write permission";
  EXPECT_EQ(leggi_tutto(file("sola/a.dat")), "old");
  EXPECT_EQ(contenuto(file("sola")), std::vector<std::string>{"a.dat"});
}

// A disk that fills up mid-file: a child process may write at most 100
// bytes to any file, and the write past that fails instead of killing it.
TEST_F(Salvataggio, WriteFailingMidFile) {
  scrivi_tutto(file("a.dat"), "old");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    ::_exit(salva_file(file("a.dat"), std::string(5000, 'y')) ? 1 : 0);
  }
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  ASSERT_TRUE(WIFEXITED(stato));
  EXPECT_EQ(WEXITSTATUS(stato), 0) << "the save was reported as done";
  EXPECT_EQ(leggi_tutto(file("a.dat")), "old");
  EXPECT_EQ(contenuto(cartella_.percorso()), std::vector<std::string>{"a.dat"});
}

TEST_F(Salvataggio, DevicesAndPipesAreNeverReplaced) {
  ASSERT_EQ(::mkfifo(file("tubo.dat").c_str(), 0644), 0);
  EXPECT_FALSE(salva_file(file("tubo.dat"), "END\r\n"));
  EXPECT_TRUE(fs::is_fifo(file("tubo.dat")));
  fs::create_symlink("/dev/null", file("nulla.dat"));
  EXPECT_FALSE(salva_file(file("nulla.dat"), "END\r\n"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(contenuto(cartella_.percorso()), (std::vector<std::string>{"nulla.dat", "tubo.dat"}));
}

TEST_F(Salvataggio, ReadingTakesOnlyRegularFiles) {
  scrivi_tutto(file("a.dat"), std::string("END\r\n\0x", 7));
  EXPECT_EQ(leggi_file(file("a.dat")), std::string("END\r\n\0x", 7));
  EXPECT_EQ(leggi_file(file("manca.dat")), std::nullopt);
  fs::create_directory(file("sub.dat"));
  EXPECT_EQ(leggi_file(file("sub.dat")), std::nullopt);
  // neither may hang the program: a pipe with no writer, an endless device
  ASSERT_EQ(::mkfifo(file("tubo.dat").c_str(), 0644), 0);
  EXPECT_EQ(leggi_file(file("tubo.dat")), std::nullopt);
  EXPECT_EQ(leggi_file("/dev/zero"), std::nullopt);
}

}  // namespace
