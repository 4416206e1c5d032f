#pragma once
// Small helpers of the network tests: hex bytes and randomly filled messages.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include "net/MsgIds.h"
#include "net/ZmMsgHandler.h"

inline Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<std::uint8_t>(std::stoi(byte, nullptr, 16)));
  return out;
}

// A frame with the given length field (true or not), id and body.
inline Bytes RawFrame(std::int32_t length, std::uint16_t id, const Bytes& body) {
  const auto u = static_cast<std::uint32_t>(length);
  Bytes f = {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
             static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// A frame whose length field tells the truth.
inline Bytes RawFrame(std::uint16_t id, const Bytes& body) {
  return RawFrame(static_cast<std::int32_t>(body.size()), id, body);
}

// The frame the client's codec writes for a message.
template <class T>
Bytes FrameOf(const T& msg) {
  return ZmMsgHandler::BuildFrame(MsgIdOf<T>, msg);
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes BodyOf(const google::protobuf::MessageLite& msg) {
  const std::string s = msg.SerializeAsString();
  return Bytes(s.begin(), s.end());
}

// Sets each field of the message, with a few levels of records, to random values (about one
// field in four is left at its default).
inline void RandomFill(google::protobuf::Message& msg, std::mt19937& rng, int depth = 0) {
  using google::protobuf::FieldDescriptor;
  const google::protobuf::Descriptor* d = msg.GetDescriptor();
  const google::protobuf::Reflection* r = msg.GetReflection();
  std::uniform_int_distribution<int> coin(0, 3);
  std::uniform_int_distribution<int> count(0, 3);
  std::uniform_int_distribution<std::int64_t> wide(-(1LL << 40), 1LL << 40);
  std::uniform_int_distribution<int> narrow(-5, 3000);
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (coin(rng) == 0) continue;
    const int n = f->is_repeated() ? count(rng) : 1;
    for (int k = 0; k < n; ++k) {
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          f->is_repeated() ? r->AddInt32(&msg, f, narrow(rng)) : r->SetInt32(&msg, f, narrow(rng));
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          f->is_repeated() ? r->AddInt64(&msg, f, wide(rng)) : r->SetInt64(&msg, f, wide(rng));
          break;
        case FieldDescriptor::CPPTYPE_BOOL:
          r->SetBool(&msg, f, true);
          break;
        case FieldDescriptor::CPPTYPE_STRING: {
          const std::string text = "t" + std::to_string(narrow(rng));
          f->is_repeated() ? r->AddString(&msg, f, text) : r->SetString(&msg, f, text);
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          if (depth < 3) {
            RandomFill(f->is_repeated() ? *r->AddMessage(&msg, f) : *r->MutableMessage(&msg, f), rng, depth + 1);
          }
          break;
        default:
          break;
      }
    }
  }
}
