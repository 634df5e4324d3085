/*
 * Reads one matrix file, solves it and prints the result, keeping the timing on a separate stream
 * so that standard output holds only the answer. Wrong usage exits with 2, a failure to open, read
 * or solve with 1.
 */
#include "MatrixReader.h"
#include "solver/Solver.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

// solve FILE: the objective (or "infeasible") and then the column of each row, -1 for none, counted
// from 0; the solve time alone on standard error.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: solve FILE\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream file(path);
    if (!file) {
        std::cerr << "solve: cannot open '" << path << "': " << std::strerror(errno) << '\n';
        return 1;
    }
    try {
        const assignment::TextMatrix m = assignment::readMatrix(file);
        assignment::Solver solver;
        // The clock starts after parsing and stops before the output is built, so neither counts
        // as solve time.
        const auto start = std::chrono::steady_clock::now();
        const assignment::Solution s = assignment::solveMatrix(solver, m);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

        std::string out = s.feasible ? std::to_string(s.objective) : std::string("infeasible");
        out += '\n';
        for (int column : s.columnOfRow)
            out += std::to_string(column) + '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fprintf(stderr, "%.3f ms\n", took.count());
        // An infeasible matrix is still an answer and exits with 0; a failed flush gives 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::cerr << "solve: " << path << ": " << e.what() << '\n';
        return 1;
    }
}
