#pragma once
// The closed registry of classes that content names by string ("RunTime.Enemy", "RunTime.DRLevel"):
// one table of name -> factory per base class. The game registers its classes once at start-up;
// the managers create them by the names the tables and templates give. An unknown name is an
// error that names it, never a silent null.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Framework {

template <class Base> class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    static void Register(const std::string& name, Factory factory) { Table()[name] = std::move(factory); }
    template <class T> static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Base, T>);
        Register(name, [] { return std::make_unique<T>(); });
        Names()[std::type_index(typeid(T))] = name;
        Types().insert_or_assign(name, std::type_index(typeid(T)));
    }
    static bool Has(const std::string& name) { return Table().count(name) != 0; }
    static void Unregister(const std::string& name) {
        Table().erase(name);
        Types().erase(name);
    }

    // Null with "Unknown type 'name'" in error when the name is not registered.
    static std::unique_ptr<Base> Create(const std::string& name, std::string* error = nullptr) {
        auto it = Table().find(name);
        if (it == Table().end()) {
            if (error) *error = "Unknown type '" + name + "'";
            return nullptr;
        }
        auto made = it->second();
        if (!made && error) *error = "Factory of type '" + name + "' made nothing";
        return made;
    }

    // The name a class was registered under through Register<T>, or empty.
    template <class T> static std::string NameOf() {
        auto it = Names().find(std::type_index(typeid(T)));
        return it == Names().end() ? std::string() : it->second;
    }

    // The class registered under name through Register<T>, or null.
    static const std::type_index* TypeOf(const std::string& name) {
        auto it = Types().find(name);
        return it == Types().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::string, Factory>& Table() {
        static std::map<std::string, Factory> table;
        return table;
    }
    static std::map<std::type_index, std::string>& Names() {
        static std::map<std::type_index, std::string> names;
        return names;
    }
    static std::map<std::string, std::type_index>& Types() {
        static std::map<std::string, std::type_index> types;
        return types;
    }
};

} // namespace Framework
