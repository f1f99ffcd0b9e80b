/*
 * Passes the command line to runProgram and returns its result as the exit status.
 */
#include "main.hpp"

int main(int argc, char** argv) {
    return marbellow::runProgram(argc, argv);
}
