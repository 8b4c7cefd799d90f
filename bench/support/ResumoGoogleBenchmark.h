#pragma once

// Runs the registered Google Benchmark cases as BENCHMARK_MAIN does ("--help" answers, an unknown option is refused
// with exit code 2) and ends with one line "resultado: caso_ms=valor caso_cpu_ms=valor ...": the real time and the
// measuring thread's processor time of each case in milliseconds, the median where a case is repeated.
int rodarBenchmarks(int argc, char** argv);
