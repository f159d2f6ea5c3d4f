/*
 * Builds the preset popup menu for the current preset: a disabled, ticked entry with the current
 * name, an optional Favorites submenu, the merged preset tree with the init patch last, and then
 * the command items. MenuBuilder copies each listed patch into result.patches as its item is
 * added. Each preset item's id is its 1-based position there, so the caller can map a chosen id
 * back to a patch.
 */
#include "PresetMenu.h"

namespace vorl
{
namespace
{
class MenuBuilder
{
public:
    MenuBuilder(PresetMenu& result, const juce::String& currentId) : result(result), currentId(currentId) {}

    // The copy is appended first, so the new size is this item's id; a preset listed under
    // Favorites and again in the tree gets two ids, each mapping to its own copy.
    void addPatch(juce::PopupMenu& menu, const presets::Patch& patch)
    {
        result.patches.push_back(patch);
        // The item is ticked when its id matches the current preset's.
        menu.addItem(static_cast<int>(result.patches.size()), patch.name, true, patch.getId() == currentId);
    }

    // Sub-folders sorted by name first, then the node's presets sorted by name.
    void addNode(juce::PopupMenu& menu, const presets::PresetTreeNode& node)
    {
        // Recurses depth-first, so a sub-folder's items are all numbered before its later siblings
        // and the node's own presets.
        for (const auto* child : presets::sortedChildren(node))
        {
            juce::PopupMenu subMenu;
            addNode(subMenu, *child);
            menu.addSubMenu(child->name, subMenu);
        }
        // The init patch is left out here and added once, after the whole tree, by
        // buildPresetMenu.
        for (const auto* patch : presets::sortedPatches(node))
            if (patch->getId() != presets::kInitPatchId)
                addPatch(menu, *patch);
    }

private:
    PresetMenu& result;
    // Held by reference, so the builder must not outlive the context it was built from.
    const juce::String& currentId;
};
} // namespace

PresetMenu buildPresetMenu(const presets::PresetLibrary& library, const PresetMenuContext& context)
{
    PresetMenu result;
    MenuBuilder builder(result, context.currentId);
    auto& menu = result.menu;

    // Disabled, so it never comes back as a result; the asterisk marks unsaved changes.
    menu.addItem(kCurrentPresetItem, context.currentName + (context.dirty ? "*" : ""), false, true);
    menu.addSeparator();

    const auto favourites = library.favouritePatches();
    if (!favourites.empty())
    {
        juce::PopupMenu favouritesMenu;
        for (const auto* patch : favourites)
            builder.addPatch(favouritesMenu, *patch);
        menu.addSubMenu("Favorites", favouritesMenu);
    }

    builder.addNode(menu, library.mergeTrees(library.buildTree(true), library.buildTree(false)));
    if (const auto* init = library.findPatchById(presets::kInitPatchId))
        builder.addPatch(menu, *init);
    menu.addSeparator();

    menu.addItem(kFavouriteToggleItem,
                 library.isFavourite(context.currentId) ? "Remove from Favorites" : "Add to Favorites");
    // Greyed out while the current preset has no name.
    menu.addItem(kSaveOverwriteItem, "Save (Overwrite)", context.currentName.isNotEmpty());
    menu.addItem(kSaveAsItem, "Save As...");
    menu.addSeparator();
    menu.addItem(kSaveAsDefaultItem, "Save As Default");
    menu.addItem(kOpenOtherItem, "Open Other Preset...");
    menu.addItem(kChangeFolderItem, "Change Preset Folder...");
    menu.addItem(kOrganizeItem, "Organize Presets");
    menu.addItem(kRefreshItem, "Refresh");
    return result;
}
} // namespace vorl
