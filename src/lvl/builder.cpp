#include "lvl/builder.hpp"

namespace marbellow::lvl {

TablePtr rec(std::initializer_list<Field> fields, std::initializer_list<Value> items) {
    TablePtr table = Table::make();
    for (const Value& item : items) {
        table->push(item);
    }
    for (const auto& [key, value] : fields) {
        table->set(key, value);
    }
    return table;
}

TablePtr list(std::initializer_list<Value> items) {
    return rec({}, items);
}

TablePtr rgb(double r, double g, double b) {
    return list({r, g, b});
}

} // namespace marbellow::lvl
