// The records of the web host: the store's backend over the browser's IndexedDB. The page's script reads
// every record before the app starts; each save is put into a strict-durability transaction at once.
#pragma once

#include <map>
#include <string>

#include "platform/store/Store.h"

namespace web {

class IndexedDbBackend : public store::Backend {
public:
    // The records the page read before start-up; malformed ones are logged and left out.
    std::map<std::string, store::Value> load() override;
    // Starts the durable write of one record now (Saved); the page measures until the browser confirms it.
    store::SaveResult save(const std::string& key, const store::Value& value) override;
    // One transaction over the records and the kept records (a second object store): the kept ones become
    // `current`, the records `next`, all or nothing as IndexedDB commits a transaction.
    std::string replaceAll(const std::map<std::string, store::Value>& next,
                           const std::map<std::string, store::Value>& current) override;
    // Whether the page read or wrote kept records.
    bool hasKept() const override;
    // One transaction puts the kept records back as the records and empties the kept store.
    std::optional<std::map<std::string, store::Value>> restoreKept(std::string& error) override;
};

}  // namespace web
