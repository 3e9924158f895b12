// Runs the program on the heaviest realistic session (keyboard entry of 499
// layers, listing, thrust report, save, load, listing, thrust report, exit)
// and, alternating with it, on a bare start and exit ("6"); prints the
// median wall time and the peak resident memory of each and their ratios.
//
// usage: spinta_sessione PROGRAM [RUNS]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string sessione_pesante() {
  std::string s = "1\n499 10\n";
  for (int i = 1; i <= 499; ++i)
    s += std::to_string(0.5 + i % 3) + " " + std::to_string(17 + i % 4) + " " +
         std::to_string(i % 7) + " " + std::to_string(20 + i % 15) + "\n" + std::to_string(i % 2) +
         "\n";
  return s + "3\n5\n4\npieno.dat\n2\npieno.dat\n3\n5\n6\n";
}

struct misura {
  double secondi;
  long picco_kb;
};

misura esegui(const char* programma, const std::string& ingresso, const std::string& cartella) {
  const auto inizio = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cartella.c_str()) != 0) ::_exit(126);
    const int in = ::open(ingresso.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::execl(programma, programma, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int stato = 0;
  rusage uso{};
  ::wait4(pid, &stato, 0, &uso);
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    std::fprintf(stderr, "%s did not exit with status 0\n", programma);
    std::exit(1);
  }
  return {durata.count(), uso.ru_maxrss};
}

template <typename T>
T mediana(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string assoluto = std::filesystem::absolute(argv[1]).string();
  const char* programma = assoluto.c_str();
  const int prove = argc > 2 ? std::atoi(argv[2]) : 50;
  std::string cartella =
      (std::filesystem::temp_directory_path() / "spinta-sessione-XXXXXX").string();
  if (!::mkdtemp(cartella.data())) return 1;
  const std::string pesante = cartella + "/pesante.in", nuda = cartella + "/nuda.in";
  std::ofstream(pesante) << sessione_pesante();
  std::ofstream(nuda) << "6\n";

  std::vector<double> t_pesante, t_nuda;
  std::vector<long> m_pesante, m_nuda;
  for (int i = 0; i < prove; ++i) {
    const misura p = esegui(programma, pesante, cartella);
    const misura n = esegui(programma, nuda, cartella);
    t_pesante.push_back(p.secondi);
    m_pesante.push_back(p.picco_kb);
    t_nuda.push_back(n.secondi);
    m_nuda.push_back(n.picco_kb);
  }
  std::filesystem::remove_all(cartella);

  const double tp = mediana(t_pesante), tn = mediana(t_nuda);
  const long mp = mediana(m_pesante), mn = mediana(m_nuda);
  std::printf("runs:               %d of each, alternating\n", prove);
  std::printf("heavy session:      %.3f ms median, %ld KiB peak resident\n", tp * 1e3, mp);
  std::printf("bare start and exit: %.3f ms median, %ld KiB peak resident\n", tn * 1e3, mn);
  std::printf("time ratio:         %.2f (budget 2.00)\n", tp / tn);
  std::printf("memory ratio:       %.2f (budget 1.20)\n", double(mp) / double(mn));
  return 0;
}
