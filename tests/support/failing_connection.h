// A database connection that makes one statement's read fail halfway, as a driver error in the
// middle of a result would: the rows before it come, then the step fails.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/data/backend.h"
#include "platform/data/table.h"

namespace tobra::test {

// While it lives, every connection opened (on any thread) fails the step number `failAtStep`
// (1 = the first row) of the first execution of a statement whose prepared text contains
// `pattern` and, when `boundText` is given, that has that text bound to one of its parameters
// (the data library prepares a statement's literals as parameters, so an employee's code is a
// bound value, not part of the text); later executions run normally. `failed()` tells whether
// the failure happened.
class FailingRead {
 public:
  FailingRead(std::string pattern, int failAtStep, std::string boundText = {}) {
    state_->pattern = std::move(pattern);
    state_->boundText = std::move(boundText);
    state_->failAtStep = failAtStep;
    auto state = state_;
    data::setConnectionWrapper([state](std::unique_ptr<data::Connection> inner) {
      return std::unique_ptr<data::Connection>(new Conn(std::move(inner), state));
    });
  }
  ~FailingRead() { data::setConnectionWrapper({}); }
  FailingRead(const FailingRead&) = delete;
  FailingRead& operator=(const FailingRead&) = delete;

  bool failed() const { return state_->done; }

 private:
  struct State {
    std::string pattern;
    std::string boundText;
    int failAtStep = 1;
    std::atomic<bool> armed{true};
    std::atomic<bool> done{false};
  };

  class Stmt final : public data::Statement {
   public:
    Stmt(std::unique_ptr<data::Statement> inner, std::shared_ptr<State> state, bool candidate)
        : inner_(std::move(inner)), state_(std::move(state)), candidate_(candidate) {}
    void bind(int index, const data::Value& v) override {
      if (v.type == data::Value::Type::Text) bound(v.s);
      inner_->bind(index, v);
    }
    void bindNull(int index) override { inner_->bindNull(index); }
    void bindInt(int index, long long v) override { inner_->bindInt(index, v); }
    void bindReal(int index, double v) override { inner_->bindReal(index, v); }
    void bindText(int index, std::string_view v, bool copy) override {
      bound(v);
      inner_->bindText(index, v, copy);
    }
    data::StepResult step() override {
      if (steps_++ == 0 && candidate_ && (state_->boundText.empty() || boundMatch_)) {
        bool expected = true;
        target_ = state_->armed.compare_exchange_strong(expected, false);
      }
      if (target_ && steps_ == state_->failAtStep) {
        target_ = false;
        failedHere_ = true;
        state_->done = true;
        return data::StepResult::Error;
      }
      return inner_->step();
    }
    int columnCount() const override { return inner_->columnCount(); }
    std::string columnName(int col) const override { return inner_->columnName(col); }
    data::Value column(int col) const override { return inner_->column(col); }
    data::Value::Type columnType(int col) const override { return inner_->columnType(col); }
    long long columnInt(int col) const override { return inner_->columnInt(col); }
    double columnReal(int col) const override { return inner_->columnReal(col); }
    std::string_view columnText(int col) const override { return inner_->columnText(col); }
    void reset() override {
      // One execution ends: the next one is counted from its first step.
      target_ = false;
      steps_ = 0;
      boundMatch_ = false;
      failedHere_ = false;
      inner_->reset();
    }
    std::string error() const override {
      return failedHere_ ? "disk I/O error (injected)" : inner_->error();
    }
    int errorNumber() const override {
      return failedHere_ ? 10 /* SQLITE_IOERR */ : inner_->errorNumber();
    }
    bool readOnly() const override { return inner_->readOnly(); }

   private:
    void bound(std::string_view v) {
      if (candidate_ && !state_->boundText.empty() && v == state_->boundText) boundMatch_ = true;
    }

    std::unique_ptr<data::Statement> inner_;
    std::shared_ptr<State> state_;
    bool candidate_;  // its text contains the pattern
    bool target_ = false;
    bool boundMatch_ = false;
    int steps_ = 0;
    bool failedHere_ = false;
  };

  class Conn final : public data::Connection {
   public:
    Conn(std::unique_ptr<data::Connection> inner, std::shared_ptr<State> state)
        : inner_(std::move(inner)), state_(std::move(state)) {}
    std::unique_ptr<data::Statement> prepare(std::string_view sql, std::string& error,
                                             int& errorNumber) override {
      auto st = inner_->prepare(sql, error, errorNumber);
      if (!st) return st;
      const bool candidate = sql.find(state_->pattern) != std::string_view::npos;
      return std::make_unique<Stmt>(std::move(st), state_, candidate);
    }
    bool exec(std::string_view sql, std::string& error) override {
      return inner_->exec(sql, error);
    }
    long long lastInsertId() const override { return inner_->lastInsertId(); }
    long long changes() const override { return inner_->changes(); }
    bool isUniqueViolation(int n) const override { return inner_->isUniqueViolation(n); }
    bool inTransaction() const override { return inner_->inTransaction(); }
    bool isBusy(int n) const override { return inner_->isBusy(n); }
    std::unique_ptr<data::Statement> prepareFirst(std::string_view sql, std::size_t& used,
                                                  std::string& error, int& errorNumber) override {
      return inner_->prepareFirst(sql, used, error, errorNumber);
    }
    void guardLoad(bool on) override { inner_->guardLoad(on); }
    std::string refusal() const override { return inner_->refusal(); }

   private:
    std::unique_ptr<data::Connection> inner_;
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// While it lives, every connection opened refuses to write, as a read-only database does.
class ReadOnlyDatabase {
 public:
  ReadOnlyDatabase() {
    data::setConnectionWrapper([](std::unique_ptr<data::Connection> c) {
      std::string ignored;
      c->exec("PRAGMA query_only = ON", ignored);
      return c;
    });
  }
  ~ReadOnlyDatabase() { data::setConnectionWrapper({}); }
  ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
  ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;
};

}  // namespace tobra::test
