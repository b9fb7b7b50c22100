#pragma once
// What the user is told of an error that reached a handler, in both windows: memory that could not be had
// (std::bad_alloc, or a size no container holds) is told in one sentence, never by the name of the exception that
// carried it; any other error in its own words.
#include <QString>
#include <exception>

namespace quorvelle {

QString notEnoughMemoryText();
QString failureText(const std::exception& e);
bool isMemoryFailure(const std::exception& e);  // told as notEnoughMemoryText()

}  // namespace quorvelle
