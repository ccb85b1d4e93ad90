#pragma once
// Names the meta-game's form classes and widgets (menu, settings, shop, lucky wheel, treasure and
// their parts) for the form templates; the game's UI set-up calls it with its own registrations.
namespace RunTime::MetaForms {

void RegisterComponents();

} // namespace RunTime::MetaForms
