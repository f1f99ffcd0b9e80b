/*
 * Runs a stack of screens, each of them a list of named operations. An action enters through
 * StateStack::call, goes to the top state alone and is looked up by name in invoke; push and pop
 * change the top and send enter or exit themselves. A name needs a factory from define before it
 * can be pushed. The instances belong to m_instances or m_retired, while m_stack holds plain
 * pointers, so an instance must outlive its place on the stack.
 */
#include "utils/pure/states.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>

namespace marbellow {

bool State::has(std::string_view action) const {
    for (const auto& [name, operation] : m_operations) {
        if (name == action) {
            return true;
        }
    }
    return false;
}

Value State::invoke(std::string_view action, Args args) {
    for (const auto& [name, operation] : m_operations) {
        if (name == action) {
            // A copy keeps the operation alive if it replaces itself while running.
            Operation running = operation;
            return running(args);
        }
    }
    return {};
}

void State::on(std::string action, Operation operation) {
    for (auto& [name, existing] : m_operations) {
        if (name == action) {
            // Replacing in place keeps each name unique, so the first match found by has and
            // invoke is the only one.
            existing = std::move(operation);
            return;
        }
    }
    m_operations.emplace_back(std::move(action), std::move(operation));
}

void State::onAction(std::string action, std::function<void()> operation) {
    on(std::move(action), [operation = std::move(operation)](Args) {
        operation();
        return Value();
    });
}

void State::onSeconds(std::string action, std::function<void(double)> operation) {
    on(std::move(action), [operation = std::move(operation)](Args args) {
        // A call without arguments counts as a time of 0.
        operation(args.empty() ? 0 : args[0].asNumber());
        return Value();
    });
}

void State::onSize(std::string action, std::function<void(double, double)> operation) {
    on(std::move(action), [operation = std::move(operation)](Args args) {
        // Unlike the time in onSeconds, both sizes are required: the caller must pass at least two
        // arguments.
        operation(args[0].asNumber(), args[1].asNumber());
        return Value();
    });
}

void StateStack::define(std::string name, Factory factory) {
    for (auto& [known, existing] : m_factories) {
        if (known == name) {
            // An instance already made by the old factory stays in use; the new one takes effect
            // at the next push that has to make an instance.
            existing = std::move(factory);
            return;
        }
    }
    m_factories.emplace_back(std::move(name), std::move(factory));
}

bool StateStack::defines(std::string_view name) const {
    return std::any_of(m_factories.begin(), m_factories.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

State& StateStack::rawpush(State* state, Args args) {
    if (!state) {
        throw GameError("state object must be a table");
    }
    // The state is on the stack before enter runs, so an enter that pushes another state puts it
    // above this one.
    m_stack.push_back(state);
    state->invoke("enter", args);
    return *state;
}

State& StateStack::push(std::string_view name, Args args) {
    const Factory* factory = nullptr;
    for (const auto& [known, made] : m_factories) {
        if (known == name) {
            factory = &made;
        }
    }
    if (!factory) {
        throw GameError("module '" + std::string(name) + "' not found");
    }
    for (auto& [known, instance] : m_instances) {
        if (known == name) {
            if (m_fresh) {
                // The old instance may still be on the stack or in the middle of an operation, so
                // it is kept alive here until collect.
                m_retired.push_back(std::move(instance));
                instance = (*factory)();
                instance->m_name = known;
            }
            return rawpush(instance.get(), args);
        }
    }
    auto made = (*factory)();
    made->m_name = std::string(name);
    State* state = made.get();
    // Ownership is stored before enter runs. Should enter push further names and grow m_instances,
    // the pointer stays good, because only the unique_ptr moves and not the state.
    m_instances.emplace_back(std::string(name), std::move(made));
    return rawpush(state, args);
}

State* StateStack::pop() {
    if (m_stack.empty()) {
        return nullptr;
    }
    State* removed = m_stack.back();
    // Removed before exit runs, so inside exit top() is already the state below. The returned
    // pointer is still owned by this object.
    m_stack.pop_back();
    removed->invoke("exit", {});
    return removed;
}

void StateStack::collect() {
    std::erase_if(m_retired, [this](const std::unique_ptr<State>& state) {
        // A state pushed twice is kept until its last place on the stack is gone.
        return std::find(m_stack.begin(), m_stack.end(), state.get()) == m_stack.end();
    });
}

Value StateStack::call(std::string_view action, Args args) {
    State* state = top();
    if (!state) {
        return {};
    }
    return state->invoke(action, args);
}

} // namespace marbellow
