#pragma once
// A record store on a database file of its own, in a temporary persistent folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "framework/data/ZmDataBaseManager.h"
#include "support/TempDir.h"

class RecordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<testing_support::TempDir>("velmoran-store");
    folder_ = temp_->Path();
    std::filesystem::remove_all(folder_);
    engine::Persistent::SetFolder(folder_);
    Db().CloseConnection();
    Db().ResetOpCount();
  }

  void TearDown() override {
    Db().CloseConnection();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  static ZmDataBaseManager& Db() { return *ZmDataBaseManager::Instance(); }

  // The two counter lines that OpCountLog writes.
  static std::vector<std::string> CounterLines() {
    engine::LogCapture capture;
    Db().OpCountLog();
    std::vector<std::string> lines;
    for (const auto& entry : capture.Entries()) lines.push_back(entry.text);
    return lines;
  }

  // The first value of a query's first row, read straight from the database.
  static ZmSqlValue Cell(const std::string& sql) {
    auto reader = Db().ExecuteQuery(sql);
    EXPECT_TRUE(reader->Read()) << sql;
    ZmSqlValue value = reader->GetValue(0);
    reader->Close();
    return value;
  }

  // What the store writes for each column of a record, in column order.
  template <class T>
  static std::vector<ZmSqlValue> Written(const T& record) {
    std::vector<ZmSqlValue> values;
    for (const auto& column : Db().GetColumnsByType(record)) values.push_back(*column.Value());
    return values;
  }

  std::unique_ptr<testing_support::TempDir> temp_;
  std::filesystem::path folder_;
};
