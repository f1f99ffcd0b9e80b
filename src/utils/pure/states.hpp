#pragma once

#include "utils/pure/value.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbellow {

using Args = std::span<const Value>;

// A screen of the game. A state answers an action exactly when it has an operation of that
// name; the operations are registered by the state itself (in its constructor).
class State {
  public:
    using Operation = std::function<Value(Args)>;

    virtual ~State() = default;
    bool has(std::string_view action) const;
    // Calls the operation, or does nothing and gives nil when the state lacks it.
    Value invoke(std::string_view action, Args args);
    const std::string& name() const { return m_name; }

  protected:
    void on(std::string action, Operation operation);
    // Typed forms for the protocol's common shapes: no arguments (exit, pause...), a time in
    // seconds (update, draw) and a window size (resize).
    void onAction(std::string action, std::function<void()> operation);
    void onSeconds(std::string action, std::function<void(double)> operation);
    void onSize(std::string action, std::function<void(double, double)> operation);

  private:
    friend class StateStack;
    std::string m_name;
    std::vector<std::pair<std::string, Operation>> m_operations;
};

// The stack of states. Only the top state hears calls. States are singletons per module name
// (a fresh instance at every push when fresh instances are on, as in developer mode).
class StateStack {
  public:
    using Factory = std::function<std::unique_ptr<State>()>;

    // Makes a state module known by name.
    void define(std::string name, Factory factory);
    bool defines(std::string_view name) const;
    void setFreshInstances(bool fresh) { m_fresh = fresh; }

    // Appends the state, makes it the top, then calls its `enter` with the arguments.
    // Raises "state object must be a table" for a null state.
    State& rawpush(State* state, Args args = {});
    // Obtains the state module by name (made once, then reused) and rawpushes it.
    State& push(std::string_view name, Args args = {});
    // Removes the top state first, then calls its `exit`; nullptr on an empty stack.
    State* pop();
    // The top state's operation of that name with the arguments; nil when there is none.
    Value call(std::string_view action, Args args = {});

    State* top() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    std::size_t size() const { return m_stack.size(); }

    // Frees instances replaced by fresh ones that are off the stack; called at a safe point,
    // after the frame, so no operation of theirs is still running.
    void collect();

  private:
    std::vector<std::pair<std::string, Factory>> m_factories;
    std::vector<std::pair<std::string, std::unique_ptr<State>>> m_instances;
    std::vector<std::unique_ptr<State>> m_retired;
    std::vector<State*> m_stack;
    bool m_fresh = false;
};

} // namespace marbellow
