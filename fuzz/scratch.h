#pragma once
// The fuzzers' own directory for the mission files they write and the
// program rewrites.

namespace zandrel::fuzz {

// The fuzzers work in a directory of their own, while libFuzzer takes its
// paths (corpus directories, inputs, artifact and dictionary files) relative
// to the directory it was started in. Called first thing from
// LLVMFuzzerInitialize, before libFuzzer reads its arguments: makes every path
// among them absolute, and puts findings where they would have gone without
// it (the starting directory) unless a place is named.
void absolutepaths(int* argc, char*** argv);

// Makes a new directory, in memory where the machine has /dev/shm (a save
// syncs its files, which costs nothing there), and makes it the current
// directory. It is removed when the process ends normally, or else by the
// next fuzzer of the same tag.
void enterscratch(const char* tag);

// Removes every file of the current directory, hidden ones included.
void clearscratch();

}  // namespace zandrel::fuzz
