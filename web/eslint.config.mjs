// The page's script: six plain scripts put into one by make_page.py, in the
// order SCRIPTS gives, sharing one scope. Each file names what it takes from
// the others (/* global */) and what it gives them (/* exported */).
const browser = Object.fromEntries(
  [
    "window",
    "document",
    "navigator",
    "localStorage",
    "performance",
    "getComputedStyle",
    "matchMedia",
    "innerWidth",
    "innerHeight",
    "addEventListener",
    "removeEventListener",
    "requestAnimationFrame",
    "setTimeout",
    "clearTimeout",
    "URL",
    "Blob",
    "TextEncoder",
    "Worker",
    "Event",
    "ResizeObserver",
    "console",
    "createKalvo",
  ].map((name) => [name, "readonly"]),
);

export default [
  {
    files: ["js/*.js"],
    languageOptions: { ecmaVersion: 2022, sourceType: "script", globals: browser },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      "no-undef": "error",
      "no-unused-vars": ["error", { args: "none", vars: "local" }],
      "no-redeclare": "error",
      "no-shadow": "error",
      "no-var": "error",
      "prefer-const": "error",
      eqeqeq: "error",
      "no-implicit-globals": "off",
      "no-unreachable": "error",
      "no-dupe-keys": "error",
      "no-fallthrough": "error",
      "no-self-assign": "error",
      "no-useless-escape": "error",
      curly: ["error", "multi-line"],
    },
  },
  // The shared state is declared here and changed by the other parts.
  { files: ["js/program.js"], rules: { "prefer-const": "off" } },
];
