#pragma once
// The failure the local record store raises: every database error, a bad field
// type and a stored value that does not fit its field.
#include <stdexcept>
#include <string>

class ZmDataBaseException : public std::runtime_error {
 public:
  /// code is SQLite's result code, or 0 for a failure of the store itself.
  explicit ZmDataBaseException(const std::string& message, int code = 0)
      : std::runtime_error(message), code_(code) {}

  /// SQLite's result code (SQLITE_CONSTRAINT, ...), or 0.
  int Code() const { return code_; }

 private:
  int code_;
};
