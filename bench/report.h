#pragma once

// The bench's output: the table of steps and the EXPLAIN of their statements,
// both in Markdown.
#include "common.h"

#include <string>
#include <utility>
#include <vector>

// A statement's name in the output and its text.
using NamedStatements = std::vector<std::pair<std::string, std::string>>;

// One row a step (skipped ones left out); the round trips' column only where
// a proxy counted them.
std::string markdownTable(const std::vector<StepResult> &steps, bool proxied);
std::string explainTable(st_mysql *db, const NamedStatements &stmts);
// Writes text to path; an empty path writes nothing.
void writeFile(const std::string &path, const std::string &text);
