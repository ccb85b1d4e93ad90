#pragma once
// A pool of reusable objects of one kind, keyed by a name (an asset path, a template id). Spawn
// hands out an unused object of that name, or makes one with the pool's factory; Unspawn takes it
// back. The pool owns its objects; unused ones beyond the capacity are freed on Unspawn.
// ObjectPoolComponent keeps the game's named pools.
#include "Framework/Base/FrameworkComponent.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

class ObjectPoolBase {
public:
    explicit ObjectPoolBase(std::string name) : _name(std::move(name)) {}
    virtual ~ObjectPoolBase() = default;
    const std::string& Name() const { return _name; }
    virtual std::size_t Count() const = 0;
    virtual std::size_t UnusedCount() const = 0;
    virtual void ReleaseAllUnused() = 0;

private:
    std::string _name;
};

template <class T> class ObjectPool : public ObjectPoolBase {
public:
    using Factory = std::function<std::unique_ptr<T>(const std::string& key)>;
    ObjectPool(std::string name, Factory factory, std::size_t capacity = SIZE_MAX)
        : ObjectPoolBase(std::move(name)), _factory(std::move(factory)), _capacity(capacity) {}

    // An unused object of this key, or a new one; null when the factory makes nothing.
    T* Spawn(const std::string& key = std::string()) {
        for (auto& e : _entries)
            if (!e.used && e.key == key) {
                e.used = true;
                return e.object.get();
            }
        auto made = _factory ? _factory(key) : nullptr;
        if (!made) return nullptr;
        _entries.push_back({key, std::move(made), true});
        return _entries.back().object.get();
    }
    bool CanSpawn(const std::string& key = std::string()) const {
        for (auto& e : _entries)
            if (!e.used && e.key == key) return true;
        return false;
    }
    // False when the object is not one of this pool's objects in use.
    bool Unspawn(T* object) {
        for (auto& e : _entries)
            if (e.object.get() == object && e.used) {
                e.used = false;
                Trim();
                return true;
            }
        return false;
    }
    std::size_t Count() const override { return _entries.size(); }
    std::size_t UnusedCount() const override {
        std::size_t n = 0;
        for (auto& e : _entries)
            n += !e.used;
        return n;
    }
    void ReleaseAllUnused() override {
        std::erase_if(_entries, [](const Entry& e) { return !e.used; });
    }
    std::size_t Capacity() const { return _capacity; }
    void SetCapacity(std::size_t c) {
        _capacity = c;
        Trim();
    }

private:
    struct Entry {
        std::string key;
        std::unique_ptr<T> object;
        bool used;
    };
    void Trim() {
        // Oldest unused objects go first.
        while (UnusedCount() > _capacity) {
            for (auto it = _entries.begin(); it != _entries.end(); ++it)
                if (!it->used) {
                    _entries.erase(it);
                    break;
                }
        }
    }
    Factory _factory;
    std::size_t _capacity;
    std::vector<Entry> _entries;
};

class ObjectPoolComponent : public FrameworkComponent {
public:
    template <class T>
    ObjectPool<T>* CreateObjectPool(const std::string& name, typename ObjectPool<T>::Factory factory,
                                    std::size_t capacity = SIZE_MAX) {
        if (_pools.count(name)) return nullptr;
        auto pool = std::make_unique<ObjectPool<T>>(name, std::move(factory), capacity);
        auto* raw = pool.get();
        _pools[name] = std::move(pool);
        return raw;
    }
    // Null when there is no pool of that name or it holds another kind.
    template <class T> ObjectPool<T>* GetObjectPool(const std::string& name) const {
        auto it = _pools.find(name);
        return it == _pools.end() ? nullptr : dynamic_cast<ObjectPool<T>*>(it->second.get());
    }
    bool HasObjectPool(const std::string& name) const { return _pools.count(name) != 0; }
    bool DestroyObjectPool(const std::string& name) { return _pools.erase(name) != 0; }
    void ReleaseAllUnused() {
        for (auto& [n, p] : _pools)
            p->ReleaseAllUnused();
    }
    void Shutdown() override { _pools.clear(); }

private:
    std::map<std::string, std::unique_ptr<ObjectPoolBase>> _pools;
};

} // namespace Framework
