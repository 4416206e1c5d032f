/*
 * Opens the database lazily, one connection per thread, and checks on each SqlConn call that it is
 * still open.
 */
#include "framework/data/ZmDataBaseConnection.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace {
// Each thread sees its own pointer, so Close on one thread leaves the connections of the others
// alone.
thread_local std::shared_ptr<ZmSqlConnection> m_SqlConn;
}

const std::string ZmDataBaseConnection::_dbName = "Velmoran";

std::string ZmDataBaseConnection::_path() { return engine::Persistent::Folder().string(); }

std::string ZmDataBaseConnection::DataBaseFile() { return _path() + "/" + _dbName + ".db"; }

std::shared_ptr<ZmSqlConnection> ZmDataBaseConnection::SqlConn() {
  KeepConnection();
  return m_SqlConn;
}

void ZmDataBaseConnection::KeepConnection() {
  try {
    if (!m_SqlConn) {
      // Assigned before Open, so after a failed Open the object stays and the next call tries
      // again through the branch below.
      m_SqlConn = std::make_shared<ZmSqlConnection>(DataBaseFile());
      m_SqlConn->Open();
    } else if (!m_SqlConn->IsOpen()) {
      m_SqlConn->Open();
      engine::Log::Info("Sql connection open again...");
    }
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void ZmDataBaseConnection::Close() {
  if (m_SqlConn) m_SqlConn->Close();
  m_SqlConn.reset();
}
