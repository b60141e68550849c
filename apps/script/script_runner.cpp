// The scenario runner's interpreter (being written).
namespace script {}
