// The typed store over its backend: values live in memory for reads and go to the backend on every set.
#include "platform/store/Store.h"

namespace store {

namespace {
// The value under `key` when it holds a T, else `def`.
template <typename T>
T typed(const std::map<std::string, Value, std::less<>>& values, std::string_view key, T def) {
    auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}
}  // namespace

Store& Store::shared() {
    static Store store;
    return store;
}

void Store::open(std::unique_ptr<Backend> backend) {
    values_.clear();
    backend_ = std::move(backend);
    if (backend_) {
        for (auto& [key, value] : backend_->load()) {
            values_.emplace(key, std::move(value));
        }
    }
}

void Store::close() {
    backend_.reset();
    values_.clear();
}

void Store::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (backend_) {
        backend_->save(it->first, it->second);
    }
}

void Store::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}
void Store::setFloat(std::string_view key, float value) {
    put(key, value);
}
void Store::setBool(std::string_view key, bool value) {
    put(key, value);
}
void Store::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&it->second)) {
        return *b ? 1 : 0;
    }
    return def;
}

float Store::getFloat(std::string_view key, float def) const {
    return typed<float>(values_, key, def);
}

bool Store::getBool(std::string_view key, bool def) const {
    return typed<bool>(values_, key, def);
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    return typed<std::string>(values_, key, std::string(def));
}

}  // namespace store
