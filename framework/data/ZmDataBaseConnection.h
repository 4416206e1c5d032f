#pragma once
// Keeps one connection to the record store's database per thread: the file
// "{0}/{1}.db" in the persistent folder, with the database name "Velmoran".
#include <memory>
#include <string>

#include "framework/data/ZmSqlCommand.h"

class ZmDataBaseConnection {
 public:
  /// The database name.
  static const std::string _dbName;

  /// This thread's connection, opened first (see KeepConnection). It is closed
  /// when opening failed.
  static std::shared_ptr<ZmSqlConnection> SqlConn();
  /// Opens this thread's connection, or reopens it when it was found closed.
  /// Never raises: a failure is logged with its message.
  static void KeepConnection();
  /// Closes this thread's connection and forgets it; the next use opens a new one.
  static void Close();

 private:
  /// The persistent folder, read when a connection is made.
  static std::string _path();
  static std::string DataBaseFile();
};
