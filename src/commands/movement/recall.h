// Recall, arena and training.
#pragma once

#include <string_view>

// Declares recall, arena and training; do_arena ignores its argument.
struct Char;

void do_recall(Char& ch, std::string_view argument);
void do_arena(Char& ch, std::string_view argument);
void do_train(Char& ch, std::string_view argument);
